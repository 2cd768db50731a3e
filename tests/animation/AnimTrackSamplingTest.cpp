#include "animation/AnimTrack.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimBoneDyn.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimFrameCache.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrackBonePASCut.h"
#include "core/memory/Memory.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TYG::test::anim_track_sampling_test
{
    // Ranges under which raw key values dequantize exactly: positions are the raw values,
    // angles raw / 8192 radians, scales raw / 4096.
    constexpr float kPosRange = 32768.0f;
    constexpr float kAngleRange = 4.0f;
    constexpr float kScaleRange = 8.0f;

    AnimTrackBonePAS key(uint16_t frame, int16_t x, int16_t y, float angle, float sx, float sy)
    {
        AnimTrackBonePAS k;
        k.frame = frame;
        k.posX = x;
        k.posY = y;
        k.angle = int16_t(angle * 8192.0f);
        k.scaleX = int16_t(sx * 4096.0f);
        k.scaleY = int16_t(sy * 4096.0f);
        return k;
    }

    /// One bone whose position/angle/scale keys are the given ones.
    void setKeys(AnimTrack& track, const std::vector<AnimTrackBonePAS>& keys)
    {
        track.m_posRange = kPosRange;
        track.m_angleRange = kAngleRange;
        track.m_scaleRange = kScaleRange;
        track.m_boneKeys.resize(uint32_t(keys.size()));
        for (uint32_t i = 0; i < keys.size(); ++i)
            track.m_boneKeys[i] = keys[i];
        track.m_bonesLists.resize(1);
        track.m_bonesLists[0] = AnimTrackBonesList{0, uint16_t(keys.size()), 0, 0};
    }

    struct Cuts
    {
        AnimTrackBonePASCut c[3];
        Cuts()
        {
            for (AnimTrackBonePASCut& cut : c)
                cut.frame = -1.0f;
        }
        std::vector<float> frames() const { return {c[0].frame, c[1].frame, c[2].frame}; }
    };

    void expectSample(const AnimTrackBone& s, Vec2d pos, float angle, Vec2d scale)
    {
        EXPECT_FLOAT_EQ(s.pos.x(), pos.x());
        EXPECT_FLOAT_EQ(s.pos.y(), pos.y());
        EXPECT_FLOAT_EQ(s.angle, angle);
        EXPECT_FLOAT_EQ(s.scale.x(), scale.x());
        EXPECT_FLOAT_EQ(s.scale.y(), scale.y());
    }

    TEST(AnimTrackSampling, CutsFollowTheFrameThroughMissesAndHits)
    {
        AnimTrack track;
        setKeys(track, {key(2, 10, 20, 1.0f, 1.0f, 1.0f), key(10, 30, -20, 0.0f, 2.0f, 1.0f)});
        Cuts cuts;
        struct Step
        {
            float frame;
            Vec2d pos;
            float angle;
            Vec2d scale;
            std::vector<float> cutFrames; // after the step
        };
        const Step steps[] = {
            {6.0f, Vec2d(20.0f, 0.0f), 0.5f, Vec2d(1.5f, 1.0f), {2.0f, 10.0f, -1.0f}}, // miss: t = 0.5
            {15.0f, Vec2d(30.0f, -20.0f), 0.0f, Vec2d(2.0f, 1.0f), {2.0f, 10.0f, -1.0f}}, // the last key holds
            {1.0f, Vec2d(10.0f, 20.0f), 1.0f, Vec2d(1.0f, 1.0f), {2.0f, 10.0f, -1.0f}},  // the first key holds
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.frame);
            AnimTrackBone sample;
            ASSERT_TRUE(track.sampleBone(sample, cuts.c, track.m_bonesLists[0], step.frame));
            expectSample(sample, step.pos, step.angle, step.scale);
            EXPECT_EQ(cuts.frames(), step.cutFrames);
            EXPECT_EQ(sample.z, 0.0f) << "no z/alpha keys: the defaults";
            EXPECT_EQ(sample.alpha, 0.0f);
        }

        // A single key: every frame gives it, and only the first cut is filled.
        setKeys(track, {key(4, -5, 6, -0.5f, 0.5f, 2.0f)});
        Cuts single;
        for (float frame : {0.0f, 4.0f, 4.5f, 300.0f})
        {
            AnimTrackBone sample;
            ASSERT_TRUE(track.sampleBone(sample, single.c, track.m_bonesLists[0], frame));
            expectSample(sample, Vec2d(-5.0f, 6.0f), -0.5f, Vec2d(0.5f, 2.0f));
            EXPECT_EQ(single.frames(), (std::vector<float>{4.0f, -1.0f, -1.0f}));
        }
    }

    TEST(AnimTrackSampling, PlayingOnGivesWhatAFreshSearchGivesAndKeepsEachCutItsKey)
    {
        // Eight keys three frames apart; the cut window moves on by one or two keys as the
        // frame advances, and jumps back when it loops.
        AnimTrack track;
        std::vector<AnimTrackBonePAS> keys;
        for (uint16_t k = 0; k < 8; ++k)
            keys.push_back(key(uint16_t(3 * k), int16_t(7 * k * k), int16_t(-5 * k), 0.1f * k, 1.0f + 0.25f * k,
                               2.0f - 0.125f * k));
        setKeys(track, keys);
        for (const uint32_t step : {1u, 2u, 4u, 7u})
        {
            SCOPED_TRACE(step);
            Cuts playing;
            for (uint32_t n = 0; n < 40; ++n)
            {
                const float frame = float((n * step) % 25u); // whole frames, looping
                SCOPED_TRACE(frame);
                AnimTrackBone played;
                Cuts fresh;
                AnimTrackBone searched;
                ASSERT_TRUE(track.sampleBone(played, playing.c, track.m_bonesLists[0], frame));
                ASSERT_TRUE(track.sampleBone(searched, fresh.c, track.m_bonesLists[0], frame));
                expectSample(played, searched.pos, searched.angle, searched.scale);
                for (const AnimTrackBonePASCut& cut : playing.c)
                {
                    if (cut.frame < 0.0f)
                        continue;
                    ASSERT_GE(cut.keyIndex, 0);
                    ASSERT_LT(cut.keyIndex, 8);
                    const AnimTrackBonePAS& k = keys[uint32_t(cut.keyIndex)];
                    AnimTrackBone decoded;
                    k.getPos(decoded.pos, kPosRange);
                    k.getScale(decoded.scale, kScaleRange);
                    EXPECT_EQ(cut.frame, float(k.frame));
                    expectSample(AnimTrackBone{cut.pos, cut.angle, cut.scale}, decoded.pos, k.getAngle(kAngleRange),
                                 decoded.scale);
                }
                EXPECT_EQ(playing.c[1].frame < 0.0f || playing.c[1].keyIndex == playing.c[0].keyIndex + 1, true);
                EXPECT_EQ(playing.c[2].frame < 0.0f || playing.c[2].keyIndex == playing.c[1].keyIndex + 1, true);
            }
        }
    }

    TEST(AnimTrackSampling, AFreshSearchStopsBeforeTheKeyAndTheNextSamplingInterpolatesFromTheCuts)
    {
        AnimTrack track;
        setKeys(track, {key(0, 0, 0, 0.0f, 1.0f, 1.0f), key(10, 40, 8, 0.5f, 1.0f, 1.0f),
                        key(12, 80, 16, 1.5f, 3.0f, 1.0f)});
        Cuts cuts;
        AnimTrackBone first;
        ASSERT_TRUE(track.sampleBone(first, cuts.c, track.m_bonesLists[0], 10.5f));
        EXPECT_EQ(cuts.frames(), (std::vector<float>{0.0f, 10.0f, 12.0f})) << "fi = 10 stops at the key at 0";
        expectSample(first, Vec2d(40.0f, 8.0f), 0.5f, Vec2d(1.0f, 1.0f));

        AnimTrackBone second;
        ASSERT_TRUE(track.sampleBone(second, cuts.c, track.m_bonesLists[0], 10.5f));
        expectSample(second, Vec2d(50.0f, 10.0f), 0.75f, Vec2d(1.5f, 1.0f)); // t = 0.25 between 10 and 12
    }

    TEST(AnimTrackSampling, AnglesInterpolateTheShortWay)
    {
        AnimTrackBonePASCut a;
        AnimTrackBonePASCut b;
        a.angle = 3.0f;
        b.angle = -3.0f;
        a.scale = b.scale = Vec2d(1.0f, 1.0f);
        AnimTrackBone sample;
        AnimTrack::CacheInterpolate(sample, a, b, 0.5f);
        EXPECT_NEAR(std::fabs(sample.angle), 3.14159265f, 1e-5f) << "through pi, not through 0";

        AnimTrack track;
        setKeys(track, {key(0, 0, 0, 3.0f, 1.0f, 1.0f), key(2, 0, 0, -3.0f, 1.0f, 1.0f)});
        Cuts cuts;
        ASSERT_TRUE(track.sampleBone(sample, cuts.c, track.m_bonesLists[0], 1.0f));
        EXPECT_NEAR(std::fabs(sample.angle), 3.14159265f, 1e-5f);
        EXPECT_LE(std::fabs(sample.angle), 3.14159265f + 1e-6f) << "normalized into [-pi, pi]";
    }

    TEST(AnimTrackSampling, ZAndAlphaInterpolateBetweenTheirKeys)
    {
        AnimTrack track;
        track.m_zalKeys.resize(3);
        track.m_zalKeys[0] = AnimTrackBoneZAL{0, 0, 0.0f};
        track.m_zalKeys[1] = AnimTrackBoneZAL{10, 255, 2.0f};
        track.m_zalKeys[2] = AnimTrackBoneZAL{20, 51, -4.0f};
        track.m_bonesLists.resize(1);
        track.m_bonesLists[0] = AnimTrackBonesList{0, 0, 0, 3};
        struct Case
        {
            float frame;
            float z;
            float alpha;
        };
        const Case cases[] = {{0.0f, 0.0f, 0.0f}, {5.0f, 1.0f, 0.5f}, {10.0f, 2.0f, 1.0f},
                              {15.0f, -1.0f, 0.6f}, {25.0f, -4.0f, 0.2f}, {2.5f, 0.5f, 0.25f}};
        Cuts cuts;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.frame);
            AnimTrackBone sample;
            ASSERT_TRUE(track.sampleBone(sample, cuts.c, track.m_bonesLists[0], c.frame));
            EXPECT_FLOAT_EQ(sample.z, c.z);
            EXPECT_NEAR(sample.alpha, c.alpha, 1e-5f);
            expectSample(sample, Vec2d(0.0f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f)); // no position keys
        }
        AnimTrackBone none;
        EXPECT_FALSE(track.sampleBone(none, cuts.c, AnimTrackBonesList{}, 3.0f)) << "a bone without keys";
    }

    TEST(AnimTrackSampling, SamplesAddOntoThePoseWithTheirWeight)
    {
        struct Case
        {
            float weight;
            bool usePatches;
            Vec2d scale;
            float z;
        };
        const Case cases[] = {
            {0.5f, false, Vec2d(2.0f, 1.0f), 1.0f},
            {0.5f, true, Vec2d(2.0f, -1.0f), 3.0f},
            {1.0f, false, Vec2d(4.0f, -1.0f), 1.0f},
            {1.0f, true, Vec2d(4.0f, -1.0f), 3.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.weight << ' ' << c.usePatches);
            AnimBoneDyn record;
            record.m_scale = Vec2d(1.0f, 1.0f);
            record.m_localPos = Vec2d(1.0f, 1.0f);
            record.m_localAngle = 3.0f;
            record.m_alpha = 0.25f;
            record.m_z = 1.0f;
            AnimTrackBone sample;
            sample.scale = Vec2d(4.0f, -1.0f);
            sample.pos = Vec2d(2.0f, -4.0f);
            sample.angle = 1.0f;
            sample.alpha = 0.5f;
            sample.z = 2.0f;
            EXPECT_EQ(AnimTrack::UpdateBoneWithoutLock(nullptr, record, sample, c.weight, c.usePatches), c.usePatches);
            EXPECT_FLOAT_EQ(record.m_scale.x(), c.scale.x());
            EXPECT_FLOAT_EQ(record.m_scale.y(), c.scale.y());
            EXPECT_FLOAT_EQ(record.m_z, c.z);
            EXPECT_FLOAT_EQ(record.m_localPos.x(), 1.0f + 2.0f * c.weight);
            EXPECT_FLOAT_EQ(record.m_localPos.y(), 1.0f - 4.0f * c.weight);
            EXPECT_FLOAT_EQ(record.m_alpha, 0.25f + 0.5f * c.weight);
            float angle = 3.0f + c.weight;
            if (angle > 3.14159265f)
                angle -= 6.28318531f;
            EXPECT_NEAR(record.m_localAngle, angle, 1e-5f) << "the angle is brought back into [-pi, pi]";
        }
    }

    TEST(AnimTrackSampling, SwitchesInForceAtAFrame)
    {
        AnimTrack track;
        struct Case
        {
            std::vector<float> entries;
            float frame;
            int expected; // entry index; -1 none
        };
        const Case cases[] = {
            {{0.0f, 10.0f}, 9.4f, 0},  {{0.0f, 10.0f}, 9.5f, 1}, {{0.0f, 10.0f}, 0.0f, 0},
            {{0.0f, 10.0f}, 500.0f, 1}, {{0.0f, 10.0f}, -0.6f, -1}, {{5.0f}, 3.0f, -1},
            {{5.0f}, 4.5f, 0},          {{}, 3.0f, -1},             {{0.0f, 4.0f, 8.0f, 12.0f, 16.0f}, 11.0f, 2},
            {{0.0f, 4.0f, 8.0f, 12.0f, 16.0f}, 12.0f, 3},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.entries.size() << " entries, frame " << c.frame);
            track.m_bmls.clear();
            track.m_polylines.clear();
            track.m_bmls.resize(uint32_t(c.entries.size()));
            track.m_polylines.resize(uint32_t(c.entries.size()));
            for (uint32_t i = 0; i < c.entries.size(); ++i)
                track.m_bmls[i].frame = track.m_polylines[i].frame = c.entries[i];
            const AnimTrackBML* bml = track.getBMLAtFrame(c.frame);
            const AnimTrackPolyline* polyline = track.getPolylinesAtFrame(c.frame);
            if (c.expected < 0)
            {
                EXPECT_EQ(bml, nullptr);
                EXPECT_EQ(polyline, nullptr);
                continue;
            }
            EXPECT_EQ(bml, &track.m_bmls[uint32_t(c.expected)]);
            EXPECT_EQ(polyline, &track.m_polylines[uint32_t(c.expected)]);
        }
    }

    /// Entries at frames 4, 5, 9 and 10, each with an effect marker named after its frame; the
    /// entry at 5 also holds an animation marker "start" and the one at 9 a gameplay marker "start".
    class AnimTrackEventsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const float frames[] = {4.0f, 5.0f, 9.0f, 10.0f};
            m_track.m_frameEvents.resize(4);
            for (uint32_t i = 0; i < 4; ++i)
            {
                m_track.m_frameEvents[i].frame = frames[i];
                add<AnimFXEvent>(i, uint32_t(frames[i]));
            }
            add<AnimAnimationEvent>(1, StringID("start").GetValue());
            add<AnimGameplayEvent>(2, StringID("start").GetValue());
        }

        template <class T>
        void add(uint32_t entry, uint32_t name)
        {
            T* event = new (MemoryId::ID_ANIMATION) T;
            event->setName(StringID(name));
            m_track.m_frameEvents[entry].events.push_back(event);
        }

        /// The names of the events collected, after one already in out.
        std::vector<uint32_t> collect(bool includeAnimationEvents, float from, float to)
        {
            SafeArray<AnimMarkerEvent*> out;
            AnimFXEvent earlier;
            out.push_back(&earlier);
            const uint32_t count = m_track.getEvents(out, includeAnimationEvents, from, to);
            EXPECT_EQ(count + 1, out.size());
            EXPECT_EQ(out[0], &earlier) << "out is not emptied";
            std::vector<uint32_t> names;
            for (uint32_t i = 1; i < out.size(); ++i)
                names.push_back(out[i]->getName().GetValue());
            return names;
        }

        AnimTrack m_track;
    };

    TEST_F(AnimTrackEventsTest, EventsOfAnIntervalIncludeItsStartAndExcludeItsEnd)
    {
        const uint32_t start = StringID("start").GetValue();
        struct Case
        {
            bool includeAnimationEvents;
            float from;
            float to;
            std::vector<uint32_t> names;
        };
        const Case cases[] = {
            {true, 5.0f, 10.0f, {5, start, 9, start}},
            {false, 5.0f, 10.0f, {5, 9, start}},
            {true, 11.0f, 12.0f, {}},
            {true, 5.0f, 3.0f, {}},
            {true, 0.0f, 4.5f, {4}},
            {true, 4.0f, 4.0f, {}},
            {true, 9.5f, 100.0f, {10}},
            {true, 0.0f, 100.0f, {4, 5, start, 9, start, 10}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " animation " << c.includeAnimationEvents);
            EXPECT_EQ(collect(c.includeAnimationEvents, c.from, c.to), c.names);
        }
        AnimTrack empty;
        SafeArray<AnimMarkerEvent*> out;
        EXPECT_EQ(empty.getEvents(out, true, 0.0f, 100.0f), 0u);
    }

    TEST_F(AnimTrackEventsTest, AnEventFrameIsFoundByClassAndName)
    {
        EXPECT_EQ(m_track.getEventFrame(AnimAnimationEvent::GetClassCRCStatic(), StringID("start")), 5.0f);
        EXPECT_EQ(m_track.getEventFrame(AnimGameplayEvent::GetClassCRCStatic(), StringID("start")), 9.0f);
        EXPECT_EQ(m_track.getEventFrame(AnimFXEvent::GetClassCRCStatic(), StringID(10u)), 10.0f);
        EXPECT_EQ(m_track.getEventFrame(AnimFXEvent::GetClassCRCStatic(), StringID("start")), -1.0f);
        EXPECT_EQ(m_track.getEventFrame(AnimAnimationEvent::GetClassCRCStatic(), StringID("stop")), -1.0f);
        EXPECT_EQ(m_track.getEventFrame(AnimMarkerEvent::GetClassCRCStatic(), StringID(4u)), -1.0f)
            << "the class must be the event's own, not a base";
    }

    /// Three bones in a chain, "root" first; a track moving the first two and giving the third a
    /// depth; the working pose starts as the default pose.
    class AnimTrackComputeBonesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            AnimSkeleton::BoneList& bones = m_skeleton.getBones();
            ASSERT_TRUE(bones.resize(3));
            const char* names[] = {"root", "arm", "hand"};
            for (int32_t i = 0; i < 3; ++i)
            {
                bones[uint32_t(i)].setName(StringID(names[i]));
                bones[uint32_t(i)].setParent(i > 0 ? &bones[uint32_t(i - 1)] : nullptr);
                m_skeleton.getBoneNameToIndex().set(StringID(names[i]).GetValue(), i);
            }
            ASSERT_TRUE(m_skeleton.getDefaultPose().resize(3));
            for (uint32_t i = 0; i < 3; ++i)
                m_skeleton.getDefaultPose()[i].m_localPos = Vec2d(float(10 * i), 0.0f);
            m_skeleton.onLoaded(Path(), Platform(), true);

            setKeys(m_track, {key(0, 1, 2, 0.5f, 1.0f, 1.0f), key(0, 3, 4, 0.0f, 2.0f, 1.0f)});
            m_track.m_bonesLists.resize(3);
            m_track.m_bonesLists[0] = AnimTrackBonesList{0, 1, 0, 0};
            m_track.m_bonesLists[1] = AnimTrackBonesList{1, 1, 0, 0};
            m_track.m_bonesLists[2] = AnimTrackBonesList{0, 0, 0, 1};
            m_track.m_zalKeys.resize(1);
            m_track.m_zalKeys[0] = AnimTrackBoneZAL{0, 0, 2.0f};
            ASSERT_TRUE(m_cache.prepare(&m_track, 3));
        }

        SafeArray<AnimBoneDyn> freshPose(uint32_t count)
        {
            SafeArray<AnimBoneDyn> pose;
            pose.resize(count);
            m_skeleton.copyDefaultPose(pose);
            return pose;
        }

        AnimSkeleton m_skeleton;
        AnimTrack m_track;
        AnimFrameCache m_cache;
    };

    TEST_F(AnimTrackComputeBonesTest, OnlyTheBonesAskedForTakeTheirSamples)
    {
        struct Case
        {
            const char* what;
            uint32_t poseCount;
            std::vector<uint8_t> mask; // empty: none
            bool polylineOnly;
            bool moved[3];
        };
        const Case cases[] = {
            {"every bone", 3, {}, false, {true, true, true}},
            {"masked", 3, {1, 0, 1}, false, {true, false, true}},
            {"polyline bones only: the root without polylines", 3, {}, true, {true, false, false}},
            {"a pose shorter than the lists", 2, {}, false, {true, true, false}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            SafeArray<AnimBoneDyn> pose = freshPose(c.poseCount);
            m_track.computeBones(m_skeleton, pose, m_cache.boneCuts, true, c.mask.empty() ? nullptr : c.mask.data(),
                                 c.polylineOnly, 0.0f, 1.0f);
            const Vec2d moved[3] = {Vec2d(1.0f, 2.0f), Vec2d(13.0f, 4.0f), Vec2d(20.0f, 0.0f)};
            for (uint32_t i = 0; i < c.poseCount; ++i)
            {
                const AnimBoneDyn& d = m_skeleton.getDefaultPose()[i];
                EXPECT_EQ(pose[i].m_localPos, c.moved[i] ? moved[i] : d.m_localPos) << i;
            }
            EXPECT_FLOAT_EQ(pose[0].m_localAngle, c.moved[0] ? 0.5f : 0.0f);
            if (c.poseCount > 1)
            {
                EXPECT_FLOAT_EQ(pose[1].m_scale.x(), c.moved[1] ? 2.0f : 1.0f);
            }
            if (c.poseCount > 2)
            {
                EXPECT_FLOAT_EQ(pose[2].m_z, c.moved[2] ? 2.0f : 0.0f);
            }
        }
    }

    // Counts the allocations made through the engine's hooks while it is alive.
    struct AllocationCounter
    {
        static inline int s_count = 0;
        Memory::HookTable m_saved;

        AllocationCounter() : m_saved(Memory::hooks())
        {
            s_count = 0;
            Memory::HookTable& hooks = Memory::hooks();
            hooks.malloc = [](uint64_t size) {
                ++s_count;
                return Memory::defaultHooks().malloc(size);
            };
            hooks.mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) {
                ++s_count;
                return Memory::defaultHooks().mallocCategory(size, id);
            };
            hooks.realloc = [](void* block, uint64_t size) {
                ++s_count;
                return Memory::defaultHooks().realloc(block, size);
            };
            hooks.alignedMallocCategory = [](uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id,
                                             uint64_t extra) {
                ++s_count;
                return Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra);
            };
        }
        ~AllocationCounter() { Memory::hooks() = m_saved; }
    };

    TEST_F(AnimTrackComputeBonesTest, SamplingAllocatesNothing)
    {
        SafeArray<AnimBoneDyn> pose = freshPose(3);
        const uint8_t mask[3] = {1, 1, 1};
        AllocationCounter counter;
        for (int step = 0; step < 200; ++step)
        {
            const float frame = float(step % 50) * 0.75f;
            m_track.computeBones(m_skeleton, pose, m_cache.boneCuts, step % 2 == 0, mask, step % 3 == 0, frame, 0.5f);
            (void)m_track.getBMLAtFrame(frame);
            (void)m_track.getPolylinesAtFrame(frame);
        }
        EXPECT_EQ(AllocationCounter::s_count, 0);
    }
}
