#include "animation/AnimBoneDyn.h"
#include "animation/AnimGlobalData.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchPointDyn.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTemplate.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::anim_template_test
{
    namespace
    {
        AnimBoneDyn bonePose(Vec2d pos, Vec2d direction, Vec2d scale)
        {
            AnimBoneDyn pose;
            pose.m_pos = pos;
            pose.m_direction = direction;
            pose.m_scale = scale;
            pose.m_length = std::fabs(scale.x());
            pose.m_z = 0.25f;
            pose.m_alpha = 0.5f;
            return pose;
        }

        /// A template of one bone per entry of ratios, each bone driving one point, the
        /// bones matched to the working bones of the same index.
        void buildTemplate(AnimTemplate& t, std::initializer_list<float> ratios, Vec2d localPos, Vec2d localNormal)
        {
            t.getBones().resize(ratios.size());
            t.getDefaultPose().resize(ratios.size());
            t.getPatchPoints().resize(ratios.size());
            uint32_t i = 0;
            for (float ratio : ratios)
            {
                t.getBones()[i].setOrderIndex(int32_t(i));
                t.getBones()[i].setSkeletonLengthRatio(ratio);
                AnimPatchPoint& point = t.getPatchPoints()[i];
                point.m_index = i;
                point.m_bone = &t.getBones()[i];
                point.m_localPos = localPos;
                point.m_localNormal = localNormal;
                ++i;
            }
        }

        AnimGlobalData processed(Vec2d origin, Vec2d xEnd, Vec2d yEnd, bool flip)
        {
            AnimGlobalData globals;
            globals.m_origin = origin;
            globals.m_xAxis = xEnd;
            globals.m_yAxis = yEnd;
            globals.process();
            globals.m_flip = flip;
            return globals;
        }

        void expectNear(Vec2d actual, Vec2d expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), 1e-5f) << what;
            EXPECT_NEAR(actual.y(), expected.y(), 1e-5f) << what;
        }
    }

    TEST(AnimTemplate, PosesPointsAcrossTheBoneMirroredByScaleAndByFlip)
    {
        struct Case
        {
            const char* name;
            Vec2d scale;
            bool flip;
            float ratio;
            Vec2d position;
            Vec2d normal;
            bool mirrored;
        };
        // Bone at (10, 20) along +x; the point at half its length and one unit across.
        const Case cases[] = {
            {"plain", {2, 3}, false, 1, {11, 23}, {0.6f, 0.8f}, false},
            {"length ratio", {2, 3}, false, 2, {11, 26}, {0.6f, 0.8f}, false},
            {"mirrored by scale.y", {2, -3}, false, 1, {11, 17}, {0.6f, -0.8f}, true},
            {"mirrored by scale.x", {-2, 3}, false, 1, {9, 23}, {-0.6f, 0.8f}, true},
            {"flipped", {2, 3}, true, 1, {11, 17}, {0.6f, -0.8f}, false},
            {"flipped and mirrored cancel", {2, -3}, true, 1, {11, 23}, {0.6f, 0.8f}, true},
            {"zero length", {0, 3}, false, 1, {10, 20}, {1, 1}, false},
            {"below the least length", {0.000009f, 3}, true, 1, {10, 20}, {1, 1}, false},
            {"zero length, mirrored", {0, -3}, false, 1, {10, 20}, {1, 1}, false},
        };
        for (const Case& c : cases)
        {
            AnimTemplate t;
            buildTemplate(t, {c.ratio}, Vec2d(0.5f, 1.0f), Vec2d(0.6f, 0.8f));
            AnimTemplate::WorkingBones bones;
            bones.push_back(bonePose(Vec2d(10, 20), Vec2d(c.scale.x(), 0), c.scale));
            // The same frame both ways: identity axes, scale ratio 1.
            const AnimGlobalData globals = processed(Vec2d(0, 0), Vec2d(1, 0), Vec2d(0, 1), c.flip);
            AnimPatchPointDyn uniform[1], squashed[1];
            ASSERT_TRUE(t.computePatchPoints(bones, uniform, globals)) << c.name;
            ASSERT_TRUE(t.computePatchPointsNonUniform(bones, squashed, globals)) << c.name;
            for (const AnimPatchPointDyn& posed : {uniform[0], squashed[0]})
            {
                expectNear(posed.m_position, c.position, c.name);
                expectNear(posed.m_normal, c.normal, c.name);
                EXPECT_EQ(posed.m_mirrored, c.mirrored) << c.name;
                EXPECT_EQ(posed.m_depth, 0.25f) << c.name;
                EXPECT_EQ(posed.m_alpha, 0.5f) << c.name;
            }
        }
    }

    TEST(AnimTemplate, NonUniformPosingWorksInTheSquashedFrame)
    {
        AnimTemplate t;
        buildTemplate(t, {1.0f}, Vec2d(1.0f, 0.5f), Vec2d(1.0f, 0.0f));
        AnimTemplate::WorkingBones bones;
        bones.push_back(bonePose(Vec2d(1, 1), Vec2d(0, 1), Vec2d(1, 1)));
        AnimPatchPointDyn posed[1];

        // Perpendicular unit axes turned by 30 degrees: the same as the uniform form.
        const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
        const AnimGlobalData turned = processed(Vec2d(3, -2), Vec2d(3 + c, -2 + s), Vec2d(3 - s, -2 + c), false);
        ASSERT_TRUE(t.computePatchPoints(bones, posed, turned));
        const AnimPatchPointDyn uniform = posed[0];
        expectNear(uniform.m_position, Vec2d(0.5f, 2.0f), "uniform");
        ASSERT_TRUE(t.computePatchPointsNonUniform(bones, posed, turned));
        expectNear(posed[0].m_position, uniform.m_position, "turned axes");
        expectNear(posed[0].m_normal, uniform.m_normal, "turned axes");

        // x twice as long as y: the bone's direction is doubled across, its offset halved back.
        const AnimGlobalData wide = processed(Vec2d(0, 0), Vec2d(2, 0), Vec2d(0, 1), false);
        ASSERT_FALSE(wide.m_uniformScale);
        ASSERT_TRUE(t.computePatchPointsNonUniform(bones, posed, wide));
        expectNear(posed[0].m_position, Vec2d(0.0f, 2.0f), "scale ratio 2");
        expectNear(posed[0].m_normal, Vec2d(0.0f, 1.0f), "scale ratio 2");
    }

    TEST(AnimTemplate, PointOnABoneOutsideTheWorkingBonesIsLeftAndReported)
    {
        AnimTemplate t;
        buildTemplate(t, {1.0f, 1.0f}, Vec2d(0, 0), Vec2d(1, 0));
        t.getBones()[1].setOrderIndex(5);
        AnimTemplate::WorkingBones bones;
        bones.push_back(bonePose(Vec2d(4, 4), Vec2d(1, 0), Vec2d(1, 1)));
        AnimPatchPointDyn posed[2];
        posed[1].m_position = Vec2d(-7, -7);
        const AnimGlobalData globals;
        EXPECT_FALSE(t.computePatchPoints(bones, posed, globals));
        EXPECT_FALSE(t.computePatchPointsNonUniform(bones, posed, globals));
        EXPECT_EQ(posed[0].m_position, Vec2d(4, 4));
        EXPECT_EQ(posed[1].m_position, Vec2d(-7, -7));

        // No points: nothing written, nothing to report.
        AnimTemplate empty;
        EXPECT_TRUE(empty.computePatchPoints(bones, nullptr, globals));
    }

    namespace
    {
        /// A skeleton resource holding bones named 0x501.. with default scale.x 4, 6, 8 ...
        void holdSkeleton(AnimSkeletonResource& resource, uint32_t boneCount)
        {
            AnimSkeleton* skeleton = new (MemoryId::ID_ANIMATION) AnimSkeleton();
            skeleton->getBones().resize(boneCount);
            skeleton->getDefaultPose().resize(boneCount);
            for (uint32_t i = 0; i < boneCount; ++i)
            {
                skeleton->getBones()[i].setName(StringID(0x501 + i));
                skeleton->getBoneNameToIndex().setNewValue(0x501 + i, int32_t(i));
                skeleton->getDefaultPose()[i].m_scale = Vec2d(4.0f + 2.0f * i, 1.0f);
            }
            resource.setOwnerData(skeleton);
        }

        /// Template bones by name with default scale.x 2 each.
        AnimTemplate* addTemplate(AnimPatchBank& bank, std::initializer_list<uint32_t> names)
        {
            AnimTemplate* t = new (MemoryId::ID_ANIMATION) AnimTemplate();
            bank.getTemplates().push_back(t);
            t->getBones().resize(names.size());
            t->getDefaultPose().resize(names.size());
            uint32_t i = 0;
            for (uint32_t name : names)
            {
                t->getBones()[i].setName(StringID(name));
                t->getDefaultPose()[i].m_scale = Vec2d(2.0f, 1.0f);
                ++i;
            }
            t->resetBoneIndices();
            return t;
        }
    }

    TEST(AnimPatchBank, BindsTemplatesToASkeletonByBoneName)
    {
        AnimSkeletonResource hero(Path("skel/hero.skl"));
        AnimSkeletonResource other(Path("skel/other.skl"));
        AnimSkeletonResource empty(Path("skel/empty.skl"));
        holdSkeleton(hero, 3);
        holdSkeleton(other, 2);
        // A name table entry past the pose: the bone counts as missing rather than read out of it.
        other.getOwnerData()->getBoneNameToIndex().setNewValue(0x503, 5);
        const ResourceID heroId(&hero), otherId(&other), emptyId(&empty);

        AnimPatchBank bank;
        AnimTemplate* whole = addTemplate(bank, {0x503, 0x501});
        AnimTemplate* partial = addTemplate(bank, {0x502, 0x999, 0x501});
        partial->getBones()[2].setSkeletonLengthRatio(7.0f);
        EXPECT_TRUE(bank.canBindSkeleton(heroId));
        EXPECT_FALSE(bank.isBoundToSkeleton(heroId));

        // No skeleton behind the id: nothing changes.
        bank.bindSkeleton(emptyId, false);
        bank.bindSkeleton(ResourceID(), true);
        EXPECT_FALSE(bank.getBoundSkeletonId().isValid());
        EXPECT_EQ(whole->getBones()[0].getOrderIndex(), -1);

        bank.bindSkeleton(heroId, false);
        EXPECT_EQ(bank.getBoundSkeletonId(), hero.getPath().getStringID());
        EXPECT_TRUE(whole->IsBoneComputedOK());
        EXPECT_EQ(whole->getBones()[0].getOrderIndex(), 2);
        EXPECT_EQ(whole->getBones()[1].getOrderIndex(), 0);
        EXPECT_EQ(whole->getBones()[0].getSkeletonLengthRatio(), 4.0f);
        EXPECT_EQ(whole->getBones()[1].getSkeletonLengthRatio(), 2.0f);
        // After the missing bone the later ones get their index but keep their ratio.
        EXPECT_FALSE(partial->IsBoneComputedOK());
        EXPECT_EQ(partial->getBones()[0].getSkeletonLengthRatio(), 3.0f);
        EXPECT_EQ(partial->getBones()[1].getOrderIndex(), -1);
        EXPECT_EQ(partial->getBones()[2].getOrderIndex(), 0);
        EXPECT_EQ(partial->getBones()[2].getSkeletonLengthRatio(), 7.0f);

        EXPECT_TRUE(bank.isBoundToSkeleton(heroId));
        EXPECT_TRUE(bank.canBindSkeleton(heroId));
        EXPECT_FALSE(bank.canBindSkeleton(otherId));
        EXPECT_FALSE(bank.isBoundToSkeleton(emptyId));

        // Binding again to the same skeleton without force does nothing; with force it redoes it.
        whole->getBones()[0].setSkeletonLengthRatio(9.0f);
        bank.bindSkeleton(heroId, false);
        EXPECT_EQ(whole->getBones()[0].getSkeletonLengthRatio(), 9.0f);
        bank.bindSkeleton(heroId, true);
        EXPECT_EQ(whole->getBones()[0].getSkeletonLengthRatio(), 4.0f);

        // Another skeleton.
        bank.bindSkeleton(otherId, true);
        EXPECT_EQ(bank.getBoundSkeletonId(), other.getPath().getStringID());
        EXPECT_FALSE(whole->IsBoneComputedOK());
        EXPECT_EQ(whole->getBones()[0].getOrderIndex(), -1);
        EXPECT_EQ(whole->getBones()[1].getOrderIndex(), 0);
    }
}
