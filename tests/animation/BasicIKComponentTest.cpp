#include "animation/BasicIKComponent.h"

#include "AnimPosedActorFixture.h"
#include "BinaryStream.h"
#include "core/math/Matrix44.h"
#include "core/math/Scalar.h"
#include "render/TYG_Mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG
{
    namespace
    {
        using Test::AnimPosedActor;

        constexpr float kEps = 1e-4f;

        std::string text(const Vec2d& v) { return "(" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ")"; }

        /// The plain chain root - a - b with the IK on b: a is the upper bone, its shoulder at
        /// (1, 0), both bones one unit long.
        AnimPosedActor::Options chainOnB()
        {
            AnimPosedActor::Options options;
            options.ikBones = {"b"};
            return options;
        }
    }

    // Circles of radius 1 around the shoulder (1, 0) and the target. Target (1, 2) touches: one
    // elbow, whatever the rule. For (2, 1) the intersection's first point s1 is the elbow (1, 1),
    // a negative bend; s2 is (2, 0), the current one. For (2, -1) s1 is (1, -1), a positive bend.
    TEST(BasicIKComponentTest, TwoBoneChainsBendTheNearestWayOrTheWayTheSignAllows)
    {
        struct Case
        {
            Vec2d target;
            uint32_t sign;
            Vec2d elbow;
        };
        const Case cases[] = {
            {{1, 2}, 0, {1, 1}}, {{1, 2}, 3, {1, 1}},  // touching circles: s1 = s2
            {{2, 1}, 0, {2, 0}}, {{2, 1}, 1, {2, 0}},  {{2, 1}, 2, {1, 1}}, {{2, 1}, 3, {2, 0}},
            {{2, -1}, 0, {2, 0}}, {{2, -1}, 1, {1, -1}}, {{2, -1}, 2, {2, 0}}, {{2, -1}, 3, {2, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(text(c.target) + " sign " + std::to_string(c.sign));
            AnimPosedActor rig(chainOnB());
            rig.makeReady();
            rig.ik->setTarget(0, c.target);
            rig.ik->setTargetSign(0, c.sign);
            rig.frame();
            EXPECT_TRUE(rig.allBonesFinite());
            EXPECT_TRUE(rig.bone(1).m_pos.IsEqual(Vec2d(1, 0), kEps)) << "shoulder " << text(rig.bone(1).m_pos);
            EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(c.elbow, kEps)) << "elbow " << text(rig.bone(2).m_pos);
            EXPECT_TRUE(rig.tip(2).IsEqual(c.target, kEps)) << "tip " << text(rig.tip(2));
        }
    }

    // Farther than L1 + L2 = 2: the chain lies on the ray from the unchanged shoulder through the
    // target. A target on the shoulder itself has no ray: the chain keeps its own direction.
    TEST(BasicIKComponentTest, UnreachableTargetsStraightenTheChainFromTheShoulder)
    {
        struct Case
        {
            Vec2d target;
            Vec2d elbow;
            Vec2d tip;
        };
        const Case cases[] = {
            {{1, 4}, {1, 1}, {1, 2}},
            {{4, 4}, {1.6f, 0.8f}, {2.2f, 1.6f}},
            {{-5, 0}, {0, 0}, {-1, 0}},
            {{1, 0}, {2, 0}, {3, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(text(c.target));
            AnimPosedActor rig(chainOnB());
            rig.makeReady();
            rig.ik->setTarget(0, c.target);
            rig.frame();
            ASSERT_TRUE(rig.allBonesFinite());
            EXPECT_TRUE(rig.bone(1).m_pos.IsEqual(Vec2d(1, 0), kEps)) << "shoulder " << text(rig.bone(1).m_pos);
            EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(c.elbow, kEps)) << "elbow " << text(rig.bone(2).m_pos);
            EXPECT_TRUE(rig.tip(2).IsEqual(c.tip, kEps)) << "tip " << text(rig.tip(2));
        }
    }

    // A bone without a parent is solved alone: a non-root one turns from where it is towards the
    // target and moves so that its end lies on it; the root is put back on its anchor by the
    // rebuild, so it only turns. A target on the bone itself leaves its angle.
    TEST(BasicIKComponentTest, ASingleBoneTurnsAndOnlyANonRootOneMoves)
    {
        struct Case
        {
            const char* bone;
            uint32_t index;
            Vec2d target;
            Vec2d pos;
            Vec2d direction;
        };
        const Case cases[] = {
            {"b", 2, {1, 3}, {1, 2}, {0, 1}},  // b sits at (1, 1), pointing along x
            {"b", 2, {3, 1}, {2, 1}, {1, 0}},
            {"b", 2, {1, 1}, {0, 1}, {1, 0}},  // on the bone: no turn, its end moved there
            {"root", 0, {0, 5}, {0, 0}, {0, 1}},
            {"root", 0, {-3, 0}, {0, 0}, {-1, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.bone) + " to " + text(c.target));
            AnimPosedActor::Options options;
            options.parents = {-1, 0, -1};
            options.ikBones = {c.bone};
            AnimPosedActor rig(options);
            rig.makeReady();
            rig.ik->setTarget(0, c.target);
            rig.frame();
            ASSERT_TRUE(rig.allBonesFinite());
            EXPECT_TRUE(rig.bone(c.index).m_pos.IsEqual(c.pos, kEps)) << "pos " << text(rig.bone(c.index).m_pos);
            EXPECT_TRUE(rig.bone(c.index).getDirection().IsEqual(c.direction, kEps))
                << "direction " << text(rig.bone(c.index).getDirection());
            if (c.index != 0)
            {
                EXPECT_TRUE(rig.tip(c.index).IsEqual(c.target, kEps)) << "tip " << text(rig.tip(c.index));
            }
            else
            {
                // The child turned with its parent.
                EXPECT_TRUE(rig.bone(1).m_pos.IsEqual(c.direction, kEps)) << text(rig.bone(1).m_pos);
            }
        }
    }

    // The target is a world point: it is brought into the scene's mesh space first.
    TEST(BasicIKComponentTest, TargetsAreWorldPointsSeenThroughTheMeshMatrix)
    {
        AnimPosedActor rig(chainOnB());
        rig.makeReady();
        ASSERT_NE(rig.scene().getFirstMesh(), nullptr);
        simd_tyg::Matrix44 placement; // scale 2, then moved to (10, 20)
        placement.set(0, 0, 2.0f);
        placement.set(1, 1, 2.0f);
        placement.set(3, 0, 10.0f);
        placement.set(3, 1, 20.0f);
        rig.scene().getFirstMesh()->setMatrix(placement);
        rig.ik->setTarget(0, Vec2d(12.0f, 24.0f)); // (1, 2) in the mesh
        rig.frame();
        EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(Vec2d(1, 1), kEps)) << text(rig.bone(2).m_pos);
        EXPECT_TRUE(rig.tip(2).IsEqual(Vec2d(1, 2), kEps)) << text(rig.tip(2));
    }

    // The flags tell the renderer and the light component whether local values were written.
    // Without the renderer's update the solved bones stay in animation space (y from the top).
    TEST(BasicIKComponentTest, TheFlagsSayWhetherLocalValuesChanged)
    {
        AnimPosedActor rig(chainOnB());
        rig.makeReady();
        const uint32_t localBit = AnimLightComponent::kFlagBoneModificationLocal;

        rig.frame();
        EXPECT_FALSE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_EQ(rig.light->getFlags() & localBit, 0u);
        EXPECT_NE(rig.light->getFlags() & AnimLightComponent::kFlagBoneModification, 0u);

        rig.ik->setTarget(0, Vec2d(1, 2));
        rig.ik->setTargetSign(0, 2);
        rig.info().computeFrame();
        rig.ik->Update(0.0f);
        EXPECT_TRUE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_NE(rig.light->getFlags() & localBit, 0u);
        EXPECT_TRUE(rig.bone(0).m_pos.IsEqual(Vec2d(0, 1), kEps)) << text(rig.bone(0).m_pos);
        EXPECT_TRUE(rig.bone(1).m_pos.IsEqual(Vec2d(1, 1), kEps)) << text(rig.bone(1).m_pos);

        // Switched off, the target keeps its point and sign.
        rig.ik->setProcessTarget(0, false);
        rig.frame();
        EXPECT_FALSE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_EQ(rig.light->getFlags() & localBit, 0u);
        const TargetIK& target = rig.ik->getTargets()[0];
        EXPECT_EQ(target.target, Vec2d(1, 2));
        EXPECT_EQ(target.sign, 2u);
        EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(Vec2d(2, 0), kEps)) << "the sampled pose again";
    }

    // Forced angles are world angles: the actor's angle is taken off. Each bone keeps one entry.
    TEST(BasicIKComponentTest, ForcedBoneAnglesKeepOneEntryPerBoneUntilCleared)
    {
        AnimPosedActor rig(chainOnB());
        rig.makeReady();
        rig.actor.setPosAndAngleSilently(Vec3d(0.0f, 0.0f, 0.0f), 0.25f);
        rig.ik->setBoneAngle(StringID("a"), 1.0f);
        rig.ik->setBoneAngle(StringID("nope"), 1.0f);
        rig.ik->setBoneAngle(StringID("a"), 0.75f);
        ASSERT_EQ(rig.ik->getBoneAngles().size(), 1u);
        EXPECT_EQ(rig.ik->getBoneAngles()[0].boneIndex, 1);
        EXPECT_EQ(rig.ik->getBoneAngles()[0].angle, 0.75f);

        rig.frame();
        EXPECT_TRUE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_NEAR(rig.bone(1).m_angle, 0.5f, kEps);
        EXPECT_NEAR(rig.bone(2).m_angle, 0.5f, kEps) << "the child follows";
        EXPECT_NEAR(rig.bone(0).m_angle, 0.0f, kEps);

        rig.ik->clearBoneAngles();
        EXPECT_TRUE(rig.ik->getBoneAngles().empty());
        rig.frame();
        EXPECT_FALSE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_NEAR(rig.bone(1).m_angle, 0.0f, kEps);
    }

    // Chain root - pad0 - a - b, the IK bending pad0 and a. The forced angle of b must read the
    // global angles the solve left, so the pose is rebuilt between the two.
    TEST(BasicIKComponentTest, ForcedAnglesApplyToThePoseTheSolveLeft)
    {
        AnimPosedActor::Options options;
        options.boneCount = 4;
        options.ikBones = {"a"};
        AnimPosedActor rig(options);
        rig.makeReady();
        rig.ik->setTarget(0, Vec2d(1, 2));
        rig.ik->setBoneAngle(StringID("b"), 0.25f);
        rig.frame();
        ASSERT_TRUE(rig.allBonesFinite());
        EXPECT_TRUE(rig.tip(2).IsEqual(Vec2d(1, 2), kEps)) << text(rig.tip(2));
        EXPECT_NEAR(rig.bone(3).m_angle, 0.25f, kEps);
        EXPECT_TRUE(rig.bone(3).m_pos.IsEqual(Vec2d(1, 2), kEps)) << text(rig.bone(3).m_pos);
    }

    // The first name the animation lacks ends the lookup; targets without a bone are never
    // solved, even when switched on, and indices past the targets change nothing.
    TEST(BasicIKComponentTest, TargetsWithoutABoneAreNeverSolved)
    {
        AnimPosedActor::Options options;
        options.ikBones = {"a", "nope", "b"};
        options.defaultProcess = true;
        AnimPosedActor rig(options);
        ASSERT_EQ(rig.ik->getTargets().size(), 3u);
        EXPECT_EQ(rig.ik->getTargets()[0].boneIndex, -1) << "not looked up before the resources";

        rig.makeReady();
        const BasicIKComponent::TargetList& targets = rig.ik->getTargets();
        EXPECT_EQ(targets[0].boneIndex, 1);
        EXPECT_TRUE(targets[0].process);
        EXPECT_EQ(targets[1].boneIndex, -1);
        EXPECT_TRUE(targets[1].process);
        EXPECT_EQ(targets[2].boneIndex, -1) << "not looked up after the missing one";
        EXPECT_FALSE(targets[2].process);
        EXPECT_EQ(std::string(rig.ik->getErrorText().cStr()).rfind("Animation has no bone", 0), 0u)
            << rig.ik->getErrorText().cStr();

        rig.ik->setProcessTarget(0, false);
        rig.ik->setProcessTarget(2, true);
        for (int index : {-1, 3, 100})
        {
            rig.ik->setTarget(index, Vec2d(1, 1));
            rig.ik->setTargetSign(index, 1);
            rig.ik->setProcessTarget(index, true);
        }
        rig.frame();
        EXPECT_FALSE(rig.renderSimpleAnim->getComputeLocalToGlobal());
        EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(Vec2d(2, 0), kEps));
        EXPECT_TRUE(rig.allBonesFinite());
    }

    // Data lists the bones, then defaultProcess, after the base part.
    TEST(BasicIKComponentTest, TheTemplateReadsItsBonesThenItsDefaultProcess)
    {
        BasicIKComponent_Template written;
        written.getBones().push_back(StringID("hand"));
        written.getBones().push_back(StringID("foot"));
        written.setDefaultProcess(true);
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(written, 0x80);
        ASSERT_GE(bytes.size(), 16u);
        const uint32_t hand = StringID("hand").GetValue();
        const std::vector<unsigned char> expected = {0, 0, 0, 2,
                                                     uint8_t(hand >> 24), uint8_t(hand >> 16), uint8_t(hand >> 8), uint8_t(hand)};
        EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 16, bytes.end() - 8), expected);

        BasicIKComponent_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, 0x40));
        ASSERT_EQ(read.getBones().size(), 2u);
        EXPECT_EQ(read.getBones()[0], StringID("hand"));
        EXPECT_EQ(read.getBones()[1], StringID("foot"));
        EXPECT_TRUE(read.getDefaultProcess());
        std::unique_ptr<ActorComponent> component(read.createComponent());
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->IsClassCRC(BasicIKComponent::GetClassCRCStatic()));
    }
}
