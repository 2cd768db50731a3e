#include "animation/AnimInfo.h"

#include "animation/AnimBMLInfo.h"
#include "animation/AnimTemplate.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackBonePASCut.h"
#include "core/math/Angle.h"
#include "AnimCharacterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TYG::test::anim_info_test
{
    using TYG::Test::AnimCharacter;

    void expectNear(const Vec2d& actual, const Vec2d& expected, const char* what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-5f) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-5f) << what;
    }

    float degrees(float d) { return d * kPi / 180.0f; }

    // Root at local (0, 1), two children at local (1, 0); the first child's angle goes from 0 at
    // frame 0 to pi/2 at frame 10.
    TEST(AnimInfoTest, AThreeBoneChainLandsInDrawSpace)
    {
        AnimCharacter c;
        c.addChainTrack({{1, {{0, 0.0f}, {10, kPi / 2.0f}}}});
        c.play({{0, 5.0f, 1.0f}});
        c.info.computeFrame();

        const AnimInfo::BoneList& bones = c.info.getWorkingBoneList();
        ASSERT_EQ(bones.size(), 3u);
        const float h = std::sqrt(0.5f);
        expectNear(bones[0].m_pos, Vec2d(0.0f, 0.0f), "root");
        expectNear(bones[1].m_pos, Vec2d(1.0f, 0.0f), "first child");
        expectNear(bones[2].m_pos, Vec2d(1.0f + h, h), "second child");
    }

    // Layer 0 turns the first child; layer 1, at half weight under a mask of the second child
    // alone, turns only the second child (its key on the first child is masked out).
    TEST(AnimInfoTest, WeightedLayersAddUnderTheirBoneMasks)
    {
        AnimCharacter c;
        c.addChainTrack({{1, {{0, kPi / 2.0f}}}});
        c.addChainTrack({{1, {{0, 1.0f}}}, {2, {{0, kPi}}}});
        c.play({{0, 0.0f, 1.0f}, {1, 0.0f, 0.5f, {0, 0, 1}}});
        c.info.computeFrame();

        const AnimInfo::BoneList& bones = c.info.getWorkingBoneList();
        ASSERT_EQ(bones.size(), 3u);
        EXPECT_NEAR(bones[1].m_localAngle, kPi / 2.0f, 1e-3f) << "the mask keeps layer 1 off the first child";
        EXPECT_NEAR(bones[2].m_localAngle, kPi / 2.0f, 1e-3f) << "half of pi";
        // A quarter turn on the first child puts the second one unit above it in draw space.
        expectNear(bones[1].m_pos, Vec2d(1.0f, 0.0f), "first child");
        EXPECT_NEAR(bones[2].m_pos.x(), 1.0f, 1e-3f);
        EXPECT_NEAR(bones[2].m_pos.y(), 1.0f, 1e-3f);
    }

    // The previous pose holds the first child at 170 degrees, the new track at -170: half way the
    // shortest turn is 180 degrees; without canonizing, the blend swings back through 0.
    TEST(AnimInfoTest, ABlendFromThePreviousPoseTakesTheShortestTurn)
    {
        struct Case
        {
            bool canonize;
            float expectedDegrees;
        };
        const Case cases[] = {{true, -180.0f}, {false, 0.0f}};
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.canonize);
            AnimCharacter c;
            c.addChainTrack({{1, {{0, degrees(170.0f)}}}});
            c.addChainTrack({{1, {{0, degrees(-170.0f)}}}});
            c.info.m_canonizeTransitions = k.canonize;
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame();
            c.info.startBlend(1.0f);
            ASSERT_EQ(c.info.getPreviousFrameData().bones.size(), 3u);

            c.play({{1, 0.0f, 1.0f}});
            c.info.m_blend = 0.5f;
            c.info.computeFrame();
            const AnimBoneDyn& child = c.info.getWorkingBoneList()[1];
            EXPECT_NEAR(canonizeAngle(child.m_localAngle - degrees(k.expectedDegrees)), 0.0f, 1e-3f)
                << child.m_localAngle;
        }
    }

    TEST(AnimInfoTest, BlendWeightsAtTheEdgesChooseListsAndBones)
    {
        struct Case
        {
            float blend;
            bool listsFromPrevious;
            bool bonesBlended;
        };
        const Case cases[] = {
            {0.5f, false, true}, {0.51f, true, true}, {0.0f, false, false}, {-1.0f, false, false}};
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.blend);
            AnimCharacter c;
            c.addChainTrack({{1, {{0, 1.0f}}}});
            c.addChainTrack({{1, {{0, 0.0f}}}});
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame();
            c.info.startBlend(1.0f);

            c.play({{1, 0.0f, 1.0f}});
            c.info.m_blend = k.blend;
            c.info.computeFrame();
            const AnimFrameData& working = c.info.getWorkingFrameData();
            ASSERT_EQ(working.subAnimIndices.size(), 1u);
            EXPECT_EQ(working.subAnimIndices[0], k.listsFromPrevious ? 0u : 1u);
            const float angle = working.bones[1].m_localAngle;
            EXPECT_NEAR(angle, k.bonesBlended ? k.blend : 0.0f, 1e-3f);
        }
    }

    TEST(AnimInfoTest, ComputeFrameLeavesTheBufferAloneWithoutWhatItNeeds)
    {
        // No frame infos: the default one names no sub-animation.
        AnimCharacter c;
        c.addChainTrack({{1, {{0, 1.0f}}}});
        c.info.computeFrame();
        EXPECT_TRUE(c.info.getWorkingBoneList().empty());

        // A track whose per-bone lists do not fit the skeleton.
        c.tracks[0]->m_bonesLists.resize(2);
        c.play({{0, 0.0f, 1.0f}});
        c.info.computeFrame();
        EXPECT_TRUE(c.info.getWorkingBoneList().empty());

        AnimInfo lone;
        lone.computeFrame();
        EXPECT_TRUE(lone.getWorkingBoneList().empty());
    }

    TEST(AnimInfoTest, ATrackChangeResetsItsCacheSlot)
    {
        AnimCharacter c;
        c.addChainTrack({{1, {{0, 0.0f}, {10, 1.0f}}}});
        c.addChainTrack({}); // no keys: sampling leaves the cuts as the reset made them
        c.play({{0, 5.0f, 1.0f}});
        c.info.computeFrame();
        ASSERT_EQ(c.info.getFrameCaches().size(), 1u);
        EXPECT_EQ(c.info.getFrameCaches()[0].track, c.tracks[0]);
        EXPECT_NE(c.info.getFrameCaches()[0].boneCuts[3].frame, -1.0f) << "the first child's keys were cut";
        c.play({{1, 5.0f, 1.0f}});
        c.info.computeFrame();
        const AnimFrameCache& cache = c.info.getFrameCaches()[0];
        EXPECT_EQ(cache.track, c.tracks[1]);
        ASSERT_EQ(cache.boneCuts.size(), 9u);
        for (const AnimTrackBonePASCut& cut : cache.boneCuts)
            EXPECT_EQ(cut.frame, -1.0f);
    }

    TEST(AnimInfoTest, SwapWaitsForWorkingBones)
    {
        AnimCharacter c;
        c.info.m_doubleBuffered = true;
        c.info.swapFrameData();
        EXPECT_EQ(c.info.getCurrentFrameDataIndex(), 0u) << "nothing to show yet";

        c.addChainTrack({{1, {{0, 1.0f}}}});
        c.play({{0, 0.0f, 1.0f}});
        c.info.computeFrame();
        EXPECT_TRUE(c.info.getCurrentBoneList().empty()) << "computed into the other buffer";
        c.info.swapFrameData();
        EXPECT_EQ(c.info.getCurrentFrameDataIndex(), 1u);
        EXPECT_EQ(c.info.getCurrentBoneList().size(), 3u);
        EXPECT_TRUE(c.info.getWorkingBoneList().empty());
        c.info.swapFrameData();
        EXPECT_EQ(c.info.getCurrentFrameDataIndex(), 1u) << "the new working buffer is still empty";
    }

    // Polylines of 3, 5 and 1 points get places 0, 3 and 8 in all three buffers, which grow
    // 2, 4, 8, 16 together; a second request finds the same place.
    TEST(AnimInfoTest, PolylinesKeepTheirPlacesInEveryBuffer)
    {
        AnimCharacter c;
        c.addPolylines({{"three", 3}, {"five", 5}, {"one", 1}, {"none", 0}});
        c.addChainTrack({});
        c.play({{0, 0.0f, 1.0f}});
        c.info.m_doubleBuffered = true;
        struct Case
        {
            const char* name;
            uint32_t start;
            uint32_t end;
            uint32_t capacity;
        };
        const Case cases[] = {{"three", 0, 3, 4}, {"five", 3, 8, 8}, {"one", 8, 9, 16}};
        for (const Case& k : cases)
        {
            Vec2d* points = c.info.getPolylinePoints(StringID(k.name), false);
            ASSERT_NE(points, nullptr) << k.name;
            EXPECT_EQ(points - c.info.getPolylinePointBuffer(false).data(), k.start) << k.name;
            EXPECT_EQ(c.info.getPolylinePointCapacity(), k.capacity) << k.name;
            for (const AnimFrameData* data :
                 {&c.info.getCurrentFrameData(), &c.info.getWorkingFrameData(), &c.info.getPreviousFrameData()})
            {
                EXPECT_EQ(data->polylinePoints.size(), k.end) << k.name;
                EXPECT_GE(data->polylinePoints.capacity(), k.capacity) << k.name;
            }
        }
        EXPECT_EQ(c.info.getPolylinePoints(StringID("five"), true) - c.info.getPolylinePointBufferBegin(), 3);
        EXPECT_EQ(c.info.getPolylinePoints(StringID("none"), false), nullptr) << "no points";
        EXPECT_EQ(c.info.getPolylinePoints(StringID("absent"), false), nullptr);
        AnimInfo lone;
        EXPECT_EQ(lone.getPolylinePoints(StringID("three"), false), nullptr) << "no skeleton";
    }

    // Reset moves the root to (0, 1) before the global pass; otherwise the pose is translated.
    // Either way the root ends at the origin.
    TEST(AnimInfoTest, AnchorRootPutsTheRootAtTheOriginBothWays)
    {
        for (const bool reset : {true, false})
        {
            SCOPED_TRACE(reset);
            AnimCharacter c;
            c.skeleton->getDefaultPose()[0].m_localPos = Vec2d(0.3f, 0.8f);
            c.addChainTrack({});
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame(); // anchors without reset
            AnimInfo::BoneList& bones = c.info.getWorkingBoneList();
            bones[0].m_localPos = Vec2d(0.3f, 0.8f);
            c.skeleton->computeGlobals(bones, false);
            c.info.m_globalData.clear();
            ASSERT_TRUE(c.info.anchorRoot(reset));
            expectNear(bones[0].m_pos, Vec2d(0.0f, 0.0f), "root");
            expectNear(bones[1].m_pos, Vec2d(1.0f, 0.0f), "first child");
            EXPECT_EQ(bones[0].m_localPos.x(), reset ? 0.0f : 0.3f);
            EXPECT_EQ(bones[0].m_localPos.y(), reset ? 1.0f : 0.8f);
            // Only the translation moves the placement frame.
            expectNear(c.info.m_globalData.m_origin, reset ? Vec2d(0.0f, 0.0f) : Vec2d(-0.3f, -0.2f), "origin");
        }
        AnimInfo lone;
        EXPECT_FALSE(lone.anchorRoot(true));
    }

    TEST(AnimInfoTest, TemplatePatchPointRangesAppendAndGrow)
    {
        AnimTemplate a;
        AnimTemplate b;
        ASSERT_TRUE(a.getPatchPoints().resize(10));
        ASSERT_TRUE(b.getPatchPoints().resize(10));
        AnimInfo info;
        EXPECT_EQ(info.getTemplatePatchPoints(&a), nullptr);
        ASSERT_NE(info.addTemplatePatchPoints(&a), nullptr);
        EXPECT_EQ(info.getPatchPointCapacity(), 16u);
        ASSERT_NE(info.addTemplatePatchPoints(&b), nullptr);
        EXPECT_EQ(info.getTemplatePatchPoints(&b) - info.getTemplatePatchPoints(&a), 10);
        EXPECT_EQ(info.getPatchPointCapacity(), 32u);
        AnimPatchPointDyn* again = info.addTemplatePatchPoints(&a);
        EXPECT_EQ(info.getPatchPointCount(), 30u);
        EXPECT_EQ(again - info.getTemplatePatchPoints(&a), 20) << "a lookup finds the first range";
        info.clearTemplatePatchPoints();
        EXPECT_EQ(info.getPatchPointCount(), 0u);
        EXPECT_EQ(info.getTemplatePatchPoints(&a), nullptr);
        EXPECT_EQ(info.getPatchPointCapacity(), 32u);
    }

    // A skeleton swapped for a smaller one: the working bones take its size and the previous
    // pose, made for the larger one, is not blended from.
    TEST(AnimInfoTest, ASkeletonChangeResizesTheBonesAndDropsThePreviousPose)
    {
        AnimCharacter c;
        c.addChainTrack({{1, {{0, 1.0f}}}});
        c.play({{0, 0.0f, 1.0f}});
        c.info.computeFrame();
        c.info.startBlend(1.0f);
        ASSERT_EQ(c.info.getPreviousFrameData().bones.size(), 3u);

        AnimCharacter small(2);
        small.addChainTrack({{1, {{0, 0.5f}}}});
        c.info.setSubAnimSet(small.set());
        c.info.m_blend = 0.75f;
        c.info.computeFrame();
        ASSERT_EQ(c.info.getWorkingBoneList().size(), 2u);
        EXPECT_TRUE(c.info.getPreviousFrameData().bones.empty());
        EXPECT_NEAR(c.info.getWorkingBoneList()[1].m_localAngle, 0.5f, 1e-3f) << "nothing blended in";
    }

    TEST(AnimInfoTest, TemplateSwitchRecordsCompareByPointerAndBytes)
    {
        AnimTrackBML one;
        AnimTrackBML two;
        AnimBMLInfo a;
        a.bml = &one;
        AnimBMLInfo b = a;
        EXPECT_EQ(a, b);
        b.usedTemplates.push_back(1);
        EXPECT_NE(a, b) << "another length";
        a.usedTemplates.push_back(1);
        EXPECT_EQ(a, b);
        b.usedTemplates[0] = 0;
        EXPECT_NE(a, b) << "another byte";
        b.usedTemplates[0] = 1;
        b.bml = &two;
        EXPECT_NE(a, b) << "another switch";

        AnimBMLInfoList l1;
        AnimBMLInfoList l2;
        EXPECT_TRUE(equalBMLInfoLists(l1, l2));
        l1.push_back(a);
        EXPECT_FALSE(equalBMLInfoLists(l1, l2));
        l2.push_back(a);
        EXPECT_TRUE(equalBMLInfoLists(l1, l2));
    }

    // The previous pose mirrored about x = 0: recomputed from its new local values, every bone
    // sits at (-x, y) of where it was, turned to pi - angle.
    TEST(AnimInfoTest, MirroringThePreviousPoseFlipsItAboutTheVerticalAxis)
    {
        AnimCharacter c;
        c.info.mirrorPreviousFrameData(); // nothing to mirror
        EXPECT_TRUE(c.info.getPreviousFrameData().bones.empty());

        c.addChainTrack({{1, {{0, 0.5f}}}, {2, {{0, -0.25f}}}});
        c.play({{0, 0.0f, 1.0f}});
        c.info.computeFrame();
        c.info.startBlend(1.0f);
        AnimInfo::BoneList& previous = c.info.getPreviousFrameData().bones;
        ASSERT_EQ(previous.size(), 3u);
        previous[0].m_localPos = Vec2d(0.0f, 1.0f);
        c.skeleton->computeGlobals(previous, false);
        std::vector<AnimBoneDyn> before(previous.begin(), previous.end());

        c.info.mirrorPreviousFrameData();
        c.skeleton->computeGlobals(previous, false);
        for (uint32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            expectNear(previous[i].m_pos, Vec2d(-before[i].m_pos.x(), before[i].m_pos.y()), "position");
            EXPECT_NEAR(canonizeAngle(previous[i].m_angle - (kPi - before[i].m_angle)), 0.0f, 1e-5f);
        }
    }
}
