#include "animation/SubAnim.h"
#include "animation/SubAnimFrameInfo.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnim_Template.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "application/Singletons.h"
#include "core/random/Seeder.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/resource/ResourceManager.h"
#include "sound/MetronomeManager.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::sub_anim_test
{
    constexpr float kStep = AnimTrack::kFrameStep;

    /// The frames of the collected events, in order: each effect marker carries its frame in
    /// its bone index.
    std::vector<int> framesOf(const AnimMarkerEventList& events)
    {
        std::vector<int> frames;
        for (const AnimMarkerEvent* event : events)
            frames.push_back(event->getBoneParent());
        return frames;
    }

    std::vector<int> span(int from, int to)
    {
        std::vector<int> frames;
        for (int f = from; f < to; ++f)
            frames.push_back(f);
        return frames;
    }

    std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    /// A 4 s track (frames 0 to 239) built in code, with an effect marker on every frame and the
    /// animation markers "begin" (frame 12) and "end" (frame 47), handed to a track resource of
    /// a live resource manager; a set whose one sub-animation plays it; the engine record with a
    /// metronome manager.
    class SubAnimTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (ResourceManager::getptr() != nullptr)
                GTEST_SKIP() << "another resource manager exists";
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setMetronomeManager(&m_metronomes);
            m_resources = std::make_unique<ResourceManager>();
            m_trackId = m_resources->newResource(ResourceType_AnimTrack, Path("anims/steps.anm"));
            ASSERT_TRUE(m_trackId.isValid());

            AnimTrack* track = new (MemoryId::ID_ANIMATION) AnimTrack;
            track->m_lastFrame = 239.0f;
            track->m_frameEvents.resize(240);
            for (int f = 0; f < 240; ++f)
            {
                AnimTrackFrameEvents& entry = track->m_frameEvents[f];
                entry.frame = static_cast<float>(f);
                AnimFXEvent* fx = new (MemoryId::ID_ANIMATION) AnimFXEvent;
                fx->setName(StringID("fx"));
                fx->setBoneParent(f);
                entry.events.push_back(fx);
            }
            addMarker(*track, 12, "begin");
            addMarker(*track, 47, "end");
            trackResource()->setTrack(track);

            m_template.setFriendlyName(StringID("walk"));
            m_template.setAnimPath(Path("anims/steps.anm"));
            m_template.setTrack(m_trackId);
            SubAnim* handle = new (MemoryId::ID_ANIMATION) SubAnim;
            handle->setTemplate(&m_template);
            m_set.addSubAnim(handle);
        }

        void TearDown() override
        {
            m_set.clear();
            if (m_resources != nullptr)
                m_resources->releaseLogicClient(m_trackId);
            m_resources.reset();
        }

        static void addMarker(AnimTrack& track, int frame, const char* name)
        {
            AnimAnimationEvent* marker = new (MemoryId::ID_ANIMATION) AnimAnimationEvent;
            marker->setName(StringID(name));
            marker->setBoneParent(-100); // never a frame
            track.m_frameEvents[frame].events.push_back(marker);
        }

        AnimTrackResource* trackResource() const { return static_cast<AnimTrackResource*>(m_trackId.getResource()); }

        Singletons m_singletons;
        MetronomeManager m_metronomes;
        std::unique_ptr<ResourceManager> m_resources;
        ResourceID m_trackId;
        SubAnim_Template m_template;
        SubAnimSet m_set;
    };

    TEST_F(SubAnimTest, TimeMovesWrapClampAndCollectTheFramesPassed)
    {
        struct Case
        {
            const char* name;
            float start;
            float stop;
            bool looped;
            bool reversed;
            float rate; // the sub-animation's; setSubAnimIdx copies it into the frame info too
            float from; // curTime before
            bool move;  // moveTo(value) instead of update(value)
            float value;
            float time; // curTime after
            std::vector<int> frames;
            bool finished;
        };
        const Case cases[] = {
            {"end clamp", 0.0f, 1.0f, false, false, 1.0f, 0.9f, false, 0.2f, 1.0f, span(54, 60), true},
            {"loop wrap", 0.0f, 1.0f, true, false, 1.0f, 0.9f, false, 0.2f, 0.1f, join(span(54, 60), span(0, 6)),
             false},
            {"loop onto the stop", 0.0f, 1.0f, true, false, 1.0f, 0.9f, true, 1.0f, 0.0f, span(54, 60), false},
            {"forward inside", 0.0f, 1.0f, false, false, 1.0f, 0.1f, false, 0.2f, 0.3f, span(6, 18), false},
            {"backward move collects both ranges", 0.0f, 1.0f, false, false, 1.0f, 0.5f, true, 0.2f, 0.2f,
             join(span(30, 60), span(0, 12)), false},
            {"reverse inside", 1.0f, 3.0f, false, true, 1.0f, 2.0f, false, 0.5f, 1.5f, span(90, 120), false},
            {"reverse moved up collects both ranges", 1.0f, 3.0f, false, true, 1.0f, 1.5f, true, 2.5f, 2.5f,
             join(span(60, 90), span(150, 180)), false},
            {"reverse clamp", 1.0f, 3.0f, false, true, 1.0f, 1.1f, false, 0.3f, 1.0f, span(60, 66), true},
            {"reverse wrap", 1.0f, 3.0f, true, true, 1.0f, 1.1f, false, 0.3f, 2.8f, join(span(60, 66), span(168, 180)),
             false},
            // More than a duration below start: only the 1024-duration term keeps the remainder positive.
            {"reverse wrap from far below", 1.0f, 3.0f, true, true, 1.0f, 1.1f, true, -2.5f, 1.5f,
             join(span(60, 66), span(90, 180)), false},
            {"rate 2 plays 4 s per s", 0.0f, 4.0f, false, false, 2.0f, 0.0f, false, 0.1f, 0.4f, span(0, 24), false},
            {"rate 0.5 plays 0.25 s per s", 0.0f, 4.0f, false, false, 0.5f, 0.0f, false, 0.4f, 0.1f, span(0, 6), false},
            {"no frame passed", 0.0f, 1.0f, false, false, 1.0f, 0.5f, true, 0.505f, 0.505f, {}, false},
            {"an empty looped range holds its start", 1.0f, 1.0f, true, false, 1.0f, 1.0f, false, 0.5f, 1.0f, {}, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_template.setStart(c.start);
            m_template.setStop(c.stop);
            m_template.setIsLooped(c.looped);
            m_template.setIsReversed(c.reversed);
            m_template.setPlayRate(c.rate);
            SubAnimFrameInfo info(&m_set);
            info.setSubAnimIdx(0, 0.0f);
            EXPECT_EQ(info.getCurrentTime(), c.reversed ? c.stop : c.start);
            EXPECT_EQ(info.getPlayRate(), c.rate);
            info.setCurTime(c.from);
            AnimMarkerEventList events;
            if (c.move)
                info.moveTo(c.value, &events);
            else
                info.update(&events, c.value);
            EXPECT_NEAR(info.getCurrentTime(), c.time, 1e-3f);
            EXPECT_EQ(framesOf(events), c.frames);
            EXPECT_EQ(info.isFinished(), c.finished);
            if (c.start == c.stop)
            {
                EXPECT_EQ(info.computeCursor(), 0.0f) << "no division by an empty range";
            }
        }
    }

    TEST_F(SubAnimTest, ASyncedSubAnimationFollowsItsMetronomeAndIgnoresDt)
    {
        struct Case
        {
            const char* name;
            MetronomeType metronome;
            int frames;           // of 1/30 s metronome 0 is advanced; a bar lasts 60
            float metronome1Time; // seconds metronome 1 is advanced, when it plays (60 bpm, 4 beats: 4 s a bar)
            uint32_t eighthNotes;
            float syncOffset; // bars, on the handle
            float ratio;
            float time; // on [1, 3]; -1 for "on dt from 2"
        };
        const Case cases[] = {
            {"phase of metronome 0", METRONOME_0, 15, -1.0f, 0, 0.0f, 1.0f, 1.5f},
            {"eighth notes shift it", METRONOME_0, 15, -1.0f, 2, 0.0f, 1.0f, 2.0f}, // 2 x 0.5 x 1/4 bar
            {"the ratio scales the position", METRONOME_0, 15, -1.0f, 0, 0.0f, 2.0f, 2.0f},
            {"a negative sum gives a time before start", METRONOME_0, 15, -1.0f, 0, -0.5f, 1.0f, 0.5f},
            {"a stopped metronome 1 falls back to 0", METRONOME_1, 15, -1.0f, 0, 0.0f, 1.0f, 1.5f},
            {"a driven metronome 1", METRONOME_1, 15, 1.0f, 0, 0.0f, 1.0f, 1.5f},
            {"its beats set the eighth notes", METRONOME_1, 0, 1.0f, 4, 0.0f, 1.0f, 2.5f}, // 0.25 + 4 x 0.5 / 4
            {"no metronome plays on dt", METRONOME_NONE, 15, -1.0f, 0, 0.0f, 1.0f, -1.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MetronomeManager metronomes;
            m_singletons.setMetronomeManager(&metronomes);
            for (int f = 0; f < c.frames; ++f)
                metronomes.update(METRONOME_0, 1.0f / 30.0f);
            if (c.metronome1Time >= 0.0f)
            {
                metronomes.getMetronome(METRONOME_1)->start(60.0f, 4, 4);
                metronomes.update(METRONOME_1, c.metronome1Time);
            }
            m_template.setStart(1.0f);
            m_template.setStop(3.0f);
            m_template.setIsSync(true);
            m_template.setMetronome(c.metronome);
            m_template.setSyncEigthNote(c.eighthNotes);
            m_template.setSyncRatio(c.ratio);
            m_set.getSubAnim(0)->setSyncOffset(c.syncOffset);
            SubAnimFrameInfo info(&m_set);
            info.setSubAnimIdx(0, 0.0f);
            EXPECT_TRUE(info.getIsProcedural()) << "synced is procedural";
            info.setCurTime(2.0f);
            info.update(nullptr, 10.0f / 60.0f);
            EXPECT_NEAR(info.getCurrentTime(), c.time < 0.0f ? 2.0f + 10.0f / 60.0f : c.time, 1e-4f);
        }
        // Without a metronome manager a synced sub-animation also plays on dt.
        m_singletons.setMetronomeManager(nullptr);
        m_template.setMetronome(METRONOME_0);
        m_template.setSyncEigthNote(0);
        SubAnimFrameInfo unmanaged(&m_set);
        unmanaged.setSubAnimIdx(0, 0.0f);
        unmanaged.setCurTime(2.0f);
        unmanaged.update(nullptr, 0.25f);
        EXPECT_FLOAT_EQ(unmanaged.getCurrentTime(), 2.25f);
        m_singletons.setMetronomeManager(&m_metronomes);
    }

    TEST_F(SubAnimTest, AProceduralSubAnimationFollowsItsCursor)
    {
        m_template.setStart(1.0f);
        m_template.setStop(3.0f);
        m_template.setIsProcedural(true);
        SubAnimFrameInfo info(&m_set);
        info.setSubAnimIdx(0, 0.0f);
        info.setCursor(0.25f);
        AnimMarkerEventList events;
        info.update(&events, 1.0f);
        EXPECT_FLOAT_EQ(info.getCurrentTime(), 1.5f);
        EXPECT_EQ(framesOf(events), span(60, 90));
        EXPECT_FLOAT_EQ(info.computeCursor(), 0.25f);
    }

    TEST_F(SubAnimTest, RestartOffsetsCountFromTheEndPlaybackStartsAt)
    {
        m_template.setStart(1.0f);
        m_template.setStop(3.0f);
        m_template.setIsReversed(true);
        SubAnimFrameInfo info(&m_set);
        info.setSubAnimIdx(0, 0.5f);
        EXPECT_FLOAT_EQ(info.getCurrentTime(), 4.0f) << "a reversed offset starts past the stop";
        // It enters the range from above without wrapping, collecting the frames on the way.
        const float times[] = {3.5f, 3.0f, 2.5f};
        const std::vector<int> frames[] = {span(210, 240), span(180, 210), span(150, 180)};
        for (int i = 0; i < 3; ++i)
        {
            AnimMarkerEventList events;
            info.update(&events, 0.5f);
            EXPECT_FLOAT_EQ(info.getCurrentTime(), times[i]);
            EXPECT_EQ(framesOf(events), frames[i]) << i;
        }
        EXPECT_FLOAT_EQ(info.computeCursor(), 0.25f);

        // A negative offset draws from the shared seeder.
        Seeder* shared = Seeder::getSharedSeeder();
        shared->SetSeed(1234);
        shared->Reset();
        const Seeder expected(1234);
        const float draw = expected.GetFloat();
        info.restart(-1.0f);
        EXPECT_FLOAT_EQ(info.getCurrentTime(), 3.0f + 2.0f * draw);
        m_template.setIsReversed(false);
        info.setSubAnimIdx(0, -1.0f);
        EXPECT_FLOAT_EQ(info.getCurrentTime(), 1.0f + 2.0f * expected.GetFloat());
        info.restart(0.0f);
        EXPECT_EQ(info.getCurrentTime(), 1.0f);
    }

    TEST_F(SubAnimTest, CollectedEventsCarryTheFriendlyNameAndAnimationMarkersStayOut)
    {
        m_template.setStart(0.0f);
        m_template.setStop(4.0f);
        SubAnimFrameInfo info(&m_set);
        info.setSubAnimIdx(0, 0.0f);
        info.setCurTime(0.1f);
        AnimMarkerEventList events;
        info.moveTo(0.9f, &events); // passes both animation markers
        ASSERT_EQ(framesOf(events), span(6, 54));
        for (const AnimMarkerEvent* event : events)
            EXPECT_EQ(event->getFriendly(), StringID("walk"));

        // A move that passes no frame appends nothing but still stamps what the array holds.
        AnimFXEvent held;
        AnimMarkerEventList kept;
        kept.push_back(&held);
        info.moveTo(0.901f, &kept);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(held.getFriendly(), StringID("walk"));
        // Without a track nothing is collected, and a null list is fine.
        m_template.setTrack(ResourceID::Invalid);
        info.moveTo(2.0f, &kept);
        EXPECT_EQ(kept.size(), 1u);
        info.moveTo(3.0f, nullptr);
        EXPECT_FLOAT_EQ(info.getCurrentTime(), 3.0f);
    }

    TEST_F(SubAnimTest, ResolvingTheTrackTakesTheRangeFromMarkersOrTheTrackLength)
    {
        struct Case
        {
            const char* startMarker; // null: invalid
            const char* stopMarker;
            float start; // before
            float stop;
            float resolvedStart;
            float resolvedStop;
        };
        const Case cases[] = {
            {nullptr, nullptr, 0.0f, 0.0f, 0.0f, 240 * kStep},
            {"begin", "end", 0.0f, 0.0f, 12 * kStep, 48 * kStep},
            // Missing markers: start keeps its value (here the -1 frame of a whole track), stop the length.
            {"missing", "missing", -kStep, -kStep, -kStep, 240 * kStep},
            {"fx", "fx", 0.0f, 0.0f, 0.0f, 240 * kStep}, // only animation markers count
            {nullptr, "end", -kStep, 0.0f, 0.0f, 48 * kStep},
            {"begin", "end", 0.5f, 2.0f, 0.5f, 2.0f}, // set in code: kept
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (c.startMarker ? c.startMarker : "-") << " " << c.start);
            SubAnim_Template subAnim;
            subAnim.setAnimPath(Path("anims/steps.anm"));
            if (c.startMarker != nullptr)
                subAnim.setStartMarker(StringID(c.startMarker));
            if (c.stopMarker != nullptr)
                subAnim.setStopMarker(StringID(c.stopMarker));
            subAnim.setStart(c.start);
            subAnim.setStop(c.stop);
            EXPECT_EQ(subAnim.resolveTrack(), trackResource()->getTrack());
            EXPECT_EQ(subAnim.getTrackResource(), m_trackId);
            EXPECT_FLOAT_EQ(subAnim.getStart(), c.resolvedStart);
            EXPECT_FLOAT_EQ(subAnim.getStop(), c.resolvedStop);
        }
    }

    TEST_F(SubAnimTest, AnUnloadedTrackResolvesNothing)
    {
        SubAnim_Template absent;
        absent.setAnimPath(Path("anims/none.anm"));
        EXPECT_EQ(absent.resolveTrack(), nullptr);
        EXPECT_FALSE(absent.getTrackResource().isValid());

        AnimTrack* track = trackResource()->getTrack();
        trackResource()->setTrack(nullptr);
        SubAnim_Template unloaded;
        unloaded.setAnimPath(Path("anims/steps.anm"));
        EXPECT_EQ(unloaded.resolveTrack(), nullptr);
        EXPECT_FALSE(unloaded.getTrackResource().isValid());
        EXPECT_EQ(unloaded.getStop(), 0.0f);
        trackResource()->setTrack(track);
    }

    TEST(SubAnimHandleTest, OwnsOnlyItsInternalTemplateAndKeepsOffsetsItsTemplateAllows)
    {
        SubAnim handle;
        EXPECT_EQ(handle.getTemplate(), nullptr);
        EXPECT_EQ(handle.getTrack(), nullptr);
        handle.setInternalTemplate(new (MemoryId::ID_ANIMATION) SubAnim_Template);
        handle.setSyncOffset(0.25f);
        EXPECT_EQ(handle.getSyncOffset(), 0.25f);

        SubAnim_Template shared;
        shared.setAllowSyncOffset(false);
        shared.setStart(1.0f);
        shared.setStop(2.5f);
        handle.setTemplate(&shared); // frees the internal one: the leak check sees it
        EXPECT_EQ(handle.getTemplate(), &shared);
        handle.setSyncOffset(0.75f);
        EXPECT_EQ(handle.getSyncOffset(), 0.25f) << "refused by the template";
        EXPECT_FLOAT_EQ(handle.getDuration(), 1.5f);
        EXPECT_EQ(handle.getTrack(), nullptr);
    }

    TEST(SubAnimFrameInfoTest, WithoutASubAnimationTheTimeOperationsDoNothing)
    {
        SubAnimFrameInfo info;
        EXPECT_EQ(info.getSubAnimIdx(), -1);
        EXPECT_EQ(info.getSubAnim(), nullptr);
        info.setSubAnimIdx(3, 0.5f);
        EXPECT_EQ(info.getSubAnimIdx(), 3) << "stored even without a set";
        info.setCurTime(0.5f);
        info.update(nullptr, 1.0f);
        info.restart(0.5f);
        EXPECT_EQ(info.getCurrentTime(), 0.5f);
        EXPECT_FALSE(info.isFinished());
        EXPECT_EQ(info.computeCursor(), 0.0f);

        // A handle without a template counts as no selection.
        SubAnimSet set;
        set.addSubAnim(new (MemoryId::ID_ANIMATION) SubAnim);
        info.setSubAnimSet(&set);
        info.setSubAnimIdx(0, 0.5f);
        EXPECT_EQ(info.getSubAnim(), nullptr);
        AnimMarkerEventList events;
        info.update(&events, 1.0f);
        info.moveTo(2.0f, &events);
        EXPECT_EQ(info.getCurrentTime(), 2.0f);
        EXPECT_EQ(events.size(), 0u);
    }

    TEST(SubAnimSerializeTest, TheTemplateKeepsItsLayoutAndBytes)
    {
        SubAnim_Template data;
        data.setFriendlyName(StringID("run"));
        data.setAnimPath(Path("anims/run.anm"));
        data.setPlayRate(1.5f);
        data.setIsLooped(true);
        data.setIsReversed(true);
        data.setStartMarker(StringID("go"));
        data.setStopMarker(StringID("halt"));
        data.setIsSync(true);
        data.setSyncEigthNote(3);
        data.setSyncRatio(0.5f);
        data.setAllowSyncOffset(false);
        data.setMetronome(METRONOME_2);
        data.setStart(1.0f); // not serialized
        const std::vector<unsigned char> bytes =
            TYG::Test::roundTrip<SubAnim_Template>(TYG::Test::writeBinary(data, 0x80));

        // The same fields written one by one in the data order.
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        const uint32_t begin = archive.getSize();
        StringID friendly("run"), go("go"), halt("halt");
        Path path("anims/run.anm");
        float rate = 1.5f, ratio = 0.5f, shadow = 1.0f;
        bool looped = true, rootRotation = true, reversed = true, flip = false, procedural = false, sync = true,
             allow = false, zOffset = false, rootFlip = false;
        uint32_t reserved = 0, eighths = 3;
        int32_t metronome = 2;
        writer.serializeStringID(nullptr, friendly);
        writer.serializePath(nullptr, path);
        writer.serializeF32(nullptr, rate);
        writer.serializeBool(nullptr, looped);
        writer.serializeU32(nullptr, reserved);
        writer.serializeBool(nullptr, rootRotation);
        writer.serializeBool(nullptr, reversed);
        writer.serializeBool(nullptr, flip);
        writer.serializeStringID(nullptr, go);
        writer.serializeStringID(nullptr, halt);
        writer.serializeBool(nullptr, procedural);
        writer.serializeBool(nullptr, sync);
        writer.serializeU32(nullptr, eighths);
        writer.serializeF32(nullptr, ratio);
        writer.serializeBool(nullptr, allow);
        writer.serializeF32(nullptr, shadow);
        writer.serializeEnumBegin(nullptr, metronome);
        writer.serializeEnumEnd();
        writer.serializeBool(nullptr, zOffset);
        writer.serializeBool(nullptr, rootFlip);
        EXPECT_EQ(bytes, std::vector<unsigned char>(archive.getData() + begin, archive.getData() + archive.getSize()));

        SubAnim_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_EQ(read.getMetronome(), METRONOME_2);
        EXPECT_TRUE(read.getIsProcedural()) << "synced";
        EXPECT_FALSE(read.allowSyncOffset());
        EXPECT_EQ(read.getAnimPath(), Path("anims/run.anm"));
        EXPECT_EQ(read.getStart(), 0.0f);
    }

    TEST(SubAnimSerializeTest, TheFrameInfoLeavesItsDirectionOut)
    {
        SubAnimFrameInfo info;
        info.setSubAnimIdx(2, 0.0f);
        info.setCursor(0.25f);
        info.setPlayRate(2.0f);
        info.setCurTime(1.5f);
        info.setIsProcedural(true);
        info.setIsLooped(true);
        info.setIsReversed(true);
        const std::vector<unsigned char> bytes =
            TYG::Test::roundTrip<SubAnimFrameInfo>(TYG::Test::writeBinary(info, 0x80));
        SubAnimFrameInfo read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        EXPECT_EQ(read.getSubAnimIdx(), 2);
        EXPECT_EQ(read.getCursor(), 0.25f);
        EXPECT_EQ(read.getPlayRate(), 2.0f);
        EXPECT_EQ(read.getCurrentTime(), 1.5f);
        EXPECT_TRUE(read.getIsProcedural());
        EXPECT_TRUE(read.getIsLooped());
        EXPECT_FALSE(read.getIsReversed()) << "plays forward until told otherwise";
    }
}
