// Delayed delivery of events to linked children, counted in game frames.

#include "ai/EventDelayHandler.h"
#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventTrigger.h"
#include "game_management/GameManager.h"
#include "gameplay/LinkComponent.h"
#include "registration/GameInterface.h"
#include "world/Actor.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TYG::test::event_delay_handler_test
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;

        struct Delivery
        {
            std::string name;
            Event* event;
            uint32_t frame; // handler updates done when it arrived
        };

        std::vector<Delivery>& deliveries()
        {
            static std::vector<Delivery> list;
            return list;
        }

        class ReceiverActor : public Actor
        {
        public:
            void onEvent(Event* event) override
            {
                const EventDelayHandler* handler = EventDelayHandler::get();
                deliveries().push_back({getUserFriendly().cStr(), event, handler ? handler->getUpdateCount() : 0u});
                if (m_onReceive)
                    m_onReceive(event);
            }
            std::function<void(Event*)> m_onReceive;
        };

        std::string names()
        {
            std::string text;
            for (const Delivery& d : deliveries())
                text += d.name + ' ';
            return text;
        }

        class EventDelayHandlerTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                deliveries().clear();
                ASSERT_NE(EventDelayHandler::create(), nullptr);
                handler = EventDelayHandler::get();
                owner = make("owner");
                link.SetActor(owner);
            }
            void TearDown() override
            {
                EventDelayHandler::destroy();
                deliveries().clear();
            }

            ReceiverActor* make(const char* name)
            {
                auto* actor = new ReceiverActor;
                actor->setUserFriendly(String8(name));
                scene.registerPickable(actor); // the scene owns it
                return actor;
            }

            ReceiverActor* linked(const char* name, std::initializer_list<TagValue> tags)
            {
                ReceiverActor* actor = make(name);
                linkPath(name, tags);
                return actor;
            }

            void linkPath(const char* name, std::initializer_list<TagValue> tags)
            {
                ChildEntry* entry = link.addChild(ObjectPath(String8(name)));
                ASSERT_NE(entry, nullptr);
                for (const TagValue& tag : tags)
                    entry->addTagValue(tag);
            }

            void step(uint32_t frames, float dt = kDt)
            {
                for (uint32_t i = 0; i < frames; ++i)
                    handler->update(dt);
            }

            IdServer idServer;
            Scene scene;
            LinkComponent link;
            EventDelayHandler* handler = nullptr;
            ReceiverActor* owner = nullptr;
        };

        TagValue tag(const char* name, const char* value = "") { return TagValue{StringID(name), String8(value)}; }
    }

    TEST_F(EventDelayHandlerTest, ChildrenAreServedAtOnceDelayedOrSkippedByTheirTags)
    {
        linked("plain", {});
        linked("tagged", {tag("tag", "x")});
        linked("zero", {tag("delay", "0")});
        linked("garbage", {tag("delay", "soon")});
        linked("negative", {tag("delay", "-1")});
        linked("later", {tag("tag"), tag("delay", "0.5")});
        linkPath("missing", {});

        struct Case
        {
            bool untaggedOnly;
            bool noDelay;
            const char* immediate;
            bool queued;
        };
        const Case cases[] = {
            {true, false, "plain zero garbage negative ", true},
            {false, false, "plain tagged zero garbage negative ", true},
            {true, true, "plain zero garbage negative later ", false},
            {false, true, "plain tagged zero garbage negative later ", false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "untaggedOnly " << c.untaggedOnly << " noDelay " << c.noDelay);
            deliveries().clear();
            EventTrigger event;
            handler->sendEventToChildren(&link, &event, c.untaggedOnly, c.noDelay);
            EXPECT_EQ(names(), c.immediate);
            for (const Delivery& d : deliveries())
                EXPECT_EQ(d.event, &event) << "immediate receivers get the event itself";
            ASSERT_EQ(handler->getPending().size(), c.queued ? 1u : 0u);
            if (c.queued)
            {
                ASSERT_EQ(handler->getPending()[0].m_children.size(), 1u);
                EXPECT_NE(handler->getPending()[0].m_event, &event) << "a clone is kept";
            }
            deliveries().clear();
            step(16);
            EXPECT_EQ(names(), c.queued ? "later " : "");
            EXPECT_TRUE(handler->getActive().empty());
        }
    }

    TEST_F(EventDelayHandlerTest, ADelayedChildGetsACloneAtTheFirstUpdatePastItsDelayAndOnlyOnce)
    {
        linked("fast", {tag("delay", "0.12")});
        linked("slow", {tag("delay", "0.5")});
        const ObjectRef sender = owner->getRef();
        {
            EventTrigger event;
            event.setSender(sender);
            event.setActivated(true);
            handler->sendEventToChildren(&link, &event, true, false);
        } // the original may go: the handler keeps its own copy
        EXPECT_TRUE(deliveries().empty());

        // 0.12 s is passed at the 4th step of 1/30; 0.5 s is reached, not passed, after 15.
        step(15);
        ASSERT_EQ(names(), "fast ");
        EXPECT_EQ(deliveries()[0].frame, 4u);
        ASSERT_EQ(handler->getActive().size(), 1u) << "the clone waits for the second child";
        step(1);
        ASSERT_EQ(names(), "fast slow ");
        EXPECT_EQ(deliveries()[1].frame, 16u);
        EXPECT_EQ(deliveries()[0].event, deliveries()[1].event) << "both get the same clone";
        EXPECT_TRUE(handler->getActive().empty()) << "the clone goes with the last delivery";
        step(30);
        EXPECT_EQ(deliveries().size(), 2u);
    }

    TEST_F(EventDelayHandlerTest, TheCloneCarriesTheSentState)
    {
        ReceiverActor* later = linked("later", {tag("delay", "0.2")});
        bool activated = false;
        ObjectRef sender;
        later->m_onReceive = [&](Event* event) {
            auto* trigger = event->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic());
            ASSERT_NE(trigger, nullptr);
            activated = trigger->getActivated();
            sender = trigger->getSender();
        };
        EventTrigger event;
        event.setSender(owner->getRef());
        event.setActivated(true);
        handler->sendEventToChildren(&link, &event, true, false);
        event.setActivated(false); // later changes to the original do not reach the clone
        step(7);
        ASSERT_EQ(names(), "later ");
        EXPECT_TRUE(activated);
        EXPECT_EQ(sender, owner->getRef());
    }

    TEST_F(EventDelayHandlerTest, PausedAndZeroSteps_DeliverNothingAndLoseNothing)
    {
        linked("later", {tag("delay", "0.5")});
        Singletons singletons;
        GameInterface gameInterface;
        GameManager game;
        EventTrigger event;
        handler->sendEventToChildren(&link, &event, true, false);

        for (int i = 0; i < 10; ++i)
            gameInterface.update(kDt);
        game.pauseGame();
        for (int i = 0; i < 100; ++i)
            gameInterface.update(kDt);
        step(20, 0.0f);
        EXPECT_TRUE(deliveries().empty());
        ASSERT_EQ(handler->getActive().size(), 1u);
        EXPECT_FLOAT_EQ(handler->getActive()[0].m_elapsed, 10 * kDt);
        game.resumeGame();
        for (int i = 0; i < 5; ++i)
            gameInterface.update(kDt);
        EXPECT_TRUE(deliveries().empty());
        gameInterface.update(kDt);
        EXPECT_EQ(names(), "later ");
        for (int i = 0; i < 30; ++i)
            gameInterface.update(kDt);
        EXPECT_EQ(deliveries().size(), 1u);
    }

    TEST_F(EventDelayHandlerTest, EventsSentDuringDeliveryWaitForTheNextUpdate)
    {
        ReceiverActor* first = linked("first", {tag("delay", "0.01")});
        ReceiverActor* second = make("second");
        int resends = 0;
        first->m_onReceive = [&](Event* event) {
            if (resends++ == 0)
                handler->sendEventWithDelay(second, event, 0.01f);
        };
        EventTrigger event;
        handler->sendEventToChildren(&link, &event, true, false);
        step(1);
        EXPECT_EQ(names(), "first ");
        EXPECT_EQ(handler->getPending().size(), 1u);
        step(1);
        EXPECT_EQ(names(), "first second ");
        EXPECT_EQ(deliveries()[1].frame, 2u);
        EXPECT_NE(deliveries()[1].event, deliveries()[0].event) << "the resend is cloned again";
        step(10);
        EXPECT_EQ(deliveries().size(), 2u);
        EXPECT_EQ(resends, 1);
    }

    TEST_F(EventDelayHandlerTest, ReceiversGoneBeforeTheirDelayAreDropped)
    {
        ReceiverActor* gone = linked("gone", {tag("delay", "0.1")});
        linked("stays", {tag("delay", "0.2")});
        EventTrigger event;
        handler->sendEventToChildren(&link, &event, true, false);
        scene.unregisterPickable(gone);
        delete gone;
        step(10);
        EXPECT_EQ(names(), "stays ");
        EXPECT_TRUE(handler->getActive().empty());
    }

    TEST_F(EventDelayHandlerTest, TaggedAndSingleObjectSends)
    {
        linked("door", {tag("door"), tag("delay", "0.1")});
        linked("doorNow", {tag("door")});
        linked("other", {tag("delay", "0.1")});
        ReceiverActor* single = make("single");
        EventTrigger event;

        handler->sendEventToTaggedChildren(&link, &event, StringID("door"), false);
        EXPECT_EQ(names(), "doorNow ");
        step(4);
        EXPECT_EQ(names(), "doorNow door ");

        deliveries().clear();
        handler->sendEventToTaggedChildren(&link, &event, StringID("door"), true);
        EXPECT_EQ(names(), "door doorNow ");

        // A given delay overrides the tags; at or below 1e-5 it means now.
        deliveries().clear();
        handler->sendEventToTaggedChildrenWithDelay(&link, &event, StringID("door"), 0.0f);
        EXPECT_EQ(names(), "door doorNow ");
        deliveries().clear();
        handler->sendEventToTaggedChildrenWithDelay(&link, &event, StringID("door"), 0.2f);
        EXPECT_TRUE(deliveries().empty());
        step(6);
        EXPECT_TRUE(deliveries().empty());
        step(1);
        EXPECT_EQ(names(), "door doorNow ");

        deliveries().clear();
        handler->sendEventWithDelay(single, &event, 0.0f);
        handler->sendEventWithDelay(single, &event, -1.0f);
        EXPECT_EQ(names(), "single single ");
        handler->sendEventWithDelay(single, &event, 0.05f);
        step(2);
        EXPECT_EQ(names(), "single single single ");
    }

    TEST_F(EventDelayHandlerTest, DestructionDropsQueuedClonesUndelivered)
    {
        linked("later", {tag("delay", "0.5")});
        EventTrigger event;
        handler->sendEventToChildren(&link, &event, true, false); // stays pending
        handler->sendEventToChildren(&link, &event, true, false);
        step(1); // both active
        handler->sendEventToChildren(&link, &event, true, false); // one pending
        EventDelayHandler::destroy(); // the leak check sees every clone freed
        EXPECT_TRUE(deliveries().empty());
    }
}
