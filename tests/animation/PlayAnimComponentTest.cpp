#include "animation/PlayAnimComponent.h"

#include "BinaryStream.h"
#include "animation/AnimLightComponent.h"
#include "events/EventPlayAnim.h"
#include "events/EventTrigger.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::play_anim_component_test
{
    /// Logs what the play list asks of it, then behaves as the light component does.
    class RecordingLight : public AnimLightComponent
    {
    public:
        bool setAnim(const StringID& anim, uint32_t blendFrames, bool forceReset, uint32_t priority) override
        {
            const bool accepted = AnimLightComponent::setAnim(anim, blendFrames, forceReset, priority);
            log.push_back(nameOf(anim) + (accepted ? "" : "(refused)"));
            EXPECT_EQ(blendFrames, 0xFFFFFFFFu);
            EXPECT_FALSE(forceReset);
            EXPECT_EQ(priority, 0u);
            return accepted;
        }
        void resetCurTime(bool unused) override
        {
            log.push_back("reset");
            AnimLightComponent::resetCurTime(unused);
        }
        /// The rig plays no data: the test says when the animation ends; a started request
        /// plays unfinished.
        bool isAnimFinishedNoPending() const override { return !getPendingAnim().isValid() && finished; }
        void startPendingAnim() override
        {
            if (getPendingAnim().isValid())
                finished = false;
            AnimLightComponent::startPendingAnim();
        }
        void setAnimFinished(bool value) { finished = value; }
        /// The log since the last call.
        std::vector<std::string> take()
        {
            std::vector<std::string> out;
            out.swap(log);
            return out;
        }
        static std::string nameOf(const StringID& id)
        {
            for (const char* name : {"walk", "jump", "idle", "hold", "open", "boss"})
            {
                if (StringID(name) == id)
                    return name;
            }
            return "?";
        }

        std::vector<std::string> log;
        bool finished = false;
    };

    struct Entry
    {
        const char* anim; // null: the invalid id
        bool waitAnimEnd;
        float duration;
    };

    struct RigOptions
    {
        bool loop = false;
        bool playOnBecomeActive = true;
        bool withLight = true;
    };

    /// An actor with a recording light component (unless told otherwise), then the play list,
    /// finalized as the loader does.
    class PlayListRig
    {
    public:
        explicit PlayListRig(std::initializer_list<Entry> entries, const RigOptions& options = RigOptions())
        {
            if (options.withLight)
            {
                light = new RecordingLight;
                add(light);
            }
            list = new PlayAnimComponent;
            add(list);
            for (const Entry& e : entries)
            {
                PlayAnimComponent::strPlayAnimParams params;
                params.AnimToPlay = e.anim != nullptr ? StringID(e.anim) : StringID();
                params.waitAnimEnd = e.waitAnimEnd;
                params.duration = e.duration;
                list->getAnimList().push_back(params);
            }
            list->setLoop(options.loop);
            list->setPlayOnBecomeActive(options.playOnBecomeActive);
            list->onFinalizeLoad();
        }

        /// One frame: the light component starts what was requested, then the list updates.
        void step(float dt)
        {
            if (light != nullptr)
                light->startPendingAnim();
            list->Update(dt);
        }
        /// Handed straight to the list: the actor's routing needs the game's event factory.
        void trigger(bool activated)
        {
            EventTrigger event;
            event.setActivated(activated);
            list->onEvent(&event);
        }
        std::vector<std::string> take() { return light != nullptr ? light->take() : std::vector<std::string>(); }

        Actor actor; // owns the components
        RecordingLight* light = nullptr;
        PlayAnimComponent* list = nullptr;

    private:
        void add(ActorComponent* component)
        {
            component->SetActor(&actor);
            actor.addComponent(component);
        }
    };

    using Log = std::vector<std::string>;

    // Each timed entry ends on the first update at which its time has run out (0: the next
    // update); after the last one without loop the index rests past the end and the last
    // animation is left playing.
    TEST(PlayAnimComponentTest, TimedEntriesEndWhenTheirTimeRunsOutAndTheListStopsAfterTheLast)
    {
        PlayListRig rig({{"walk", false, 0.6f}, {"jump", false, 0.0f}});
        EXPECT_EQ(rig.list->getAnimComponent(), rig.light);
        rig.list->onBecomeActive();
        EXPECT_EQ(rig.take(), (Log{"walk", "reset"}));
        EXPECT_FLOAT_EQ(rig.list->getRemainingTime(), 0.6f);

        rig.step(0.25f);
        rig.step(0.25f);
        EXPECT_EQ(rig.take(), Log{});
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
        rig.step(0.25f);
        EXPECT_EQ(rig.take(), (Log{"jump", "reset"}));
        EXPECT_EQ(rig.list->getCurrentIndex(), 1u);
        EXPECT_EQ(rig.list->getRemainingTime(), 0.0f);

        rig.step(1.0f / 60.0f);
        EXPECT_EQ(rig.list->getCurrentIndex(), 2u);
        EXPECT_TRUE(rig.list->isIdle());
        for (int i = 0; i < 30; ++i)
            rig.step(1.0f / 30.0f);
        EXPECT_EQ(rig.take(), Log{});
        EXPECT_EQ(rig.list->getCurrentIndex(), 2u);
        EXPECT_EQ(rig.light->getLastRequestedAnim(), StringID("jump"));
    }

    // One looping timed entry is asked for again, its time reset, every time its duration runs
    // out; a request the light component refuses goes unnoticed and the timing goes on.
    TEST(PlayAnimComponentTest, ALoopingEntryIsRequestedAgainEachTimeItsDurationRunsOut)
    {
        RigOptions looping;
        looping.loop = true;
        PlayListRig rig({{"idle", false, 0.5f}}, looping);
        // A running request of higher priority: the list's own are refused until it ends.
        ASSERT_TRUE(rig.light->AnimLightComponent::setAnim(StringID("boss"), 0xFFFFFFFFu, false, 5));
        rig.light->startPendingAnim();

        rig.list->onBecomeActive();
        EXPECT_EQ(rig.take(), (Log{"idle(refused)", "reset"}));
        Log requests;
        for (int frame = 1; frame <= 6; ++frame)
        {
            rig.step(0.2f);
            for (const std::string& call : rig.take())
                requests.push_back(std::to_string(frame) + ":" + call);
            EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
        }
        // 0.5 - 3 x 0.2 < 0 at frames 3 and 6.
        EXPECT_EQ(requests, (Log{"3:idle(refused)", "3:reset", "6:idle(refused)", "6:reset"}));
        EXPECT_EQ(rig.light->getLastRequestedAnim(), StringID("boss"));
    }

    // No timer runs for a negative duration: the entry lasts until the list is restarted.
    TEST(PlayAnimComponentTest, ANegativeDurationNeverEndsTheEntryByItself)
    {
        PlayListRig rig({{"hold", false, -1.0f}, {"walk", false, 0.0f}});
        rig.list->onBecomeActive();
        EXPECT_EQ(rig.take(), (Log{"hold", "reset"}));
        for (int i = 0; i < 100; ++i)
            rig.step(1.0f / 30.0f);
        EXPECT_EQ(rig.take(), Log{});
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);

        rig.trigger(true);
        EXPECT_EQ(rig.take(), (Log{"hold", "reset"}));
        rig.list->onBecomeActive();
        EXPECT_EQ(rig.take(), (Log{"hold", "reset"}));
    }

    // A waiting entry ends on the first update at which its animation has finished with no
    // request pending: an end reported before the request started does not count.
    TEST(PlayAnimComponentTest, AWaitingEntryEndsOnlyWhenItsOwnAnimationHasFinished)
    {
        PlayListRig rig({{"open", true, 0.0f}, {"walk", false, 1.0f}});
        rig.list->onBecomeActive();
        EXPECT_EQ(rig.take(), (Log{"open", "reset"}));
        EXPECT_TRUE(rig.list->isWaitingForAnimEnd());
        EXPECT_LT(rig.list->getRemainingTime(), 0.0f);

        // The animation before it ends while "open" is still pending.
        rig.light->setAnimFinished(true);
        rig.list->Update(10.0f);
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);

        rig.step(10.0f); // "open" starts, unfinished
        rig.step(10.0f);
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
        EXPECT_EQ(rig.take(), Log{});

        rig.light->setAnimFinished(true);
        rig.list->Update(1.0f / 30.0f);
        EXPECT_EQ(rig.take(), (Log{"walk", "reset"}));
        EXPECT_EQ(rig.list->getCurrentIndex(), 1u);
        EXPECT_FALSE(rig.list->isWaitingForAnimEnd());
        EXPECT_FLOAT_EQ(rig.list->getRemainingTime(), 1.0f);
    }

    // A released trigger stops the sequencing at once without touching the animation; an
    // activated one starts again at entry 0. Without playOnBecomeActive the list waits for one.
    TEST(PlayAnimComponentTest, TriggersRestartOrStopTheList)
    {
        RigOptions waiting;
        waiting.playOnBecomeActive = false;
        PlayListRig rig({{"walk", false, 0.1f}, {"jump", false, 0.1f}}, waiting);
        rig.list->onBecomeActive();
        EXPECT_TRUE(rig.list->isIdle());
        rig.step(1.0f);
        EXPECT_EQ(rig.take(), Log{});

        rig.trigger(true);
        EXPECT_EQ(rig.take(), (Log{"walk", "reset"}));
        rig.step(0.2f);
        EXPECT_EQ(rig.take(), (Log{"jump", "reset"}));
        EXPECT_EQ(rig.list->getCurrentIndex(), 1u);

        EventPlayAnim other;
        rig.list->onEvent(&other);
        EXPECT_EQ(rig.list->getCurrentIndex(), 1u) << "only triggers move the list";

        rig.trigger(false);
        EXPECT_TRUE(rig.list->isIdle());
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
        for (int i = 0; i < 10; ++i)
            rig.step(0.2f);
        EXPECT_EQ(rig.take(), Log{});
        EXPECT_EQ(rig.light->getLastRequestedAnim(), StringID("jump"));

        rig.trigger(true);
        EXPECT_EQ(rig.take(), (Log{"walk", "reset"}));
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
    }

    // Lists that request nothing: an empty one, and one whose entry names no animation, which
    // stops the list there (the later entry is never played).
    TEST(PlayAnimComponentTest, AnEmptyListOrAnUnnamedEntryRequestsNothing)
    {
        struct Case
        {
            const char* label;
            std::vector<Entry> entries;
            Log firstRequests;
            uint32_t restingIndex;
        };
        const Case cases[] = {
            {"empty", {}, {}, 0u},
            {"unnamed second", {{"walk", false, 0.0f}, {nullptr, false, 0.0f}, {"jump", false, 0.0f}}, {"walk", "reset"}, 1u},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.label);
            RigOptions looping;
            looping.loop = true;
            PlayListRig rig({}, looping);
            for (const Entry& e : c.entries)
            {
                PlayAnimComponent::strPlayAnimParams params;
                params.AnimToPlay = e.anim != nullptr ? StringID(e.anim) : StringID();
                params.duration = e.duration;
                rig.list->getAnimList().push_back(params);
            }
            rig.list->onBecomeActive();
            EXPECT_EQ(rig.take(), c.firstRequests);
            for (int i = 0; i < 5; ++i)
                rig.step(0.1f);
            EXPECT_EQ(rig.take(), Log{});
            EXPECT_EQ(rig.list->getCurrentIndex(), c.restingIndex);
            EXPECT_TRUE(rig.list->isIdle());
            rig.trigger(true);
            EXPECT_EQ(rig.take(), c.firstRequests);
            rig.trigger(false);
            EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
            EXPECT_TRUE(rig.list->isIdle());
        }
    }

    // Without an animation component there is nothing to play: activation, triggers and
    // updates leave the list idle on its first entry.
    TEST(PlayAnimComponentTest, AnActorWithoutAnAnimationComponentKeepsTheListIdle)
    {
        RigOptions lightless;
        lightless.withLight = false;
        PlayListRig rig({{"walk", false, 0.1f}, {"open", true, 0.0f}}, lightless);
        EXPECT_EQ(rig.list->getAnimComponent(), nullptr);
        rig.list->onBecomeActive();
        EXPECT_TRUE(rig.list->isIdle());
        rig.trigger(true);
        for (int i = 0; i < 10; ++i)
            rig.step(0.5f);
        EXPECT_TRUE(rig.list->isIdle());
        EXPECT_EQ(rig.list->getCurrentIndex(), 0u);
    }

    struct Stream
    {
        std::vector<unsigned char> bytes;
        Stream& u32(uint32_t v)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(uint8_t(v >> shift));
            return *this;
        }
        Stream& f32(float f)
        {
            uint32_t v;
            std::memcpy(&v, &f, 4);
            return u32(v);
        }
    };

    // The list (name, waitAnimEnd, then a duration only for timed entries), loop and
    // playOnBecomeActive; a bound entry writes its name as an unbound one does. Both classes
    // keep their bytes through a read and a write.
    TEST(PlayAnimComponentTest, TheListAndItsSwitchesKeepTheirBytesThroughTheSerializer)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        RigOptions options;
        options.loop = true;
        options.playOnBecomeActive = false;
        PlayListRig bound({{"open", true, 9.0f}, {"walk", false, 0.5f}}, options);
        const std::vector<unsigned char> bytes = writeBinary(*bound.list, 0x80);
        const Stream tail = Stream()
                                .u32(2)
                                .u32(StringID("open").GetValue())
                                .u32(1)
                                .u32(StringID("walk").GetValue())
                                .u32(0)
                                .f32(0.5f)
                                .u32(1)
                                .u32(0);
        ASSERT_GE(bytes.size(), tail.bytes.size());
        EXPECT_EQ(std::vector<unsigned char>(bytes.end() - tail.bytes.size(), bytes.end()), tail.bytes);

        PlayAnimComponent unbound;
        unbound.getAnimList() = bound.list->getAnimList();
        for (PlayAnimComponent::strPlayAnimParams& entry : unbound.getAnimList())
            entry.animComponent = nullptr;
        unbound.setLoop(true);
        unbound.setPlayOnBecomeActive(false);
        EXPECT_EQ(writeBinary(unbound, 0x80), bytes);

        EXPECT_EQ(roundTrip<PlayAnimComponent>(bytes), bytes);
        PlayAnimComponent read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        ASSERT_EQ(read.getAnimList().size(), 2u);
        EXPECT_EQ(read.getAnimList()[0].AnimToPlay, StringID("open"));
        EXPECT_TRUE(read.getAnimList()[0].waitAnimEnd);
        EXPECT_EQ(read.getAnimList()[0].duration, 0.0f);
        EXPECT_EQ(read.getAnimList()[1].AnimToPlay, StringID("walk"));
        EXPECT_FALSE(read.getAnimList()[1].waitAnimEnd);
        EXPECT_EQ(read.getAnimList()[1].duration, 0.5f);
        EXPECT_TRUE(read.getLoop());
        EXPECT_FALSE(read.getPlayOnBecomeActive());

        PlayAnimComponent_Template componentTemplate;
        const std::vector<unsigned char> templateBytes = writeBinary(componentTemplate, 0x80);
        EXPECT_EQ(roundTrip<PlayAnimComponent_Template>(templateBytes), templateBytes);
        std::unique_ptr<ActorComponent> made(componentTemplate.createComponent());
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsClassCRC(PlayAnimComponent::GetClassCRCStatic()));
        EXPECT_EQ(componentTemplate.getComponentClassCRC(), PlayAnimComponent::GetClassCRCStatic());
    }
}
