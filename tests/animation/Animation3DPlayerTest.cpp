#include "animation/Animation3DPlayer.h"

#include "animation/Animation3D.h"
#include "animation/EDG.h"
#include "animation/Skeleton3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace TYG
{
    namespace
    {
        using simd_tyg::Matrix44;
        using simd_tyg::Vector4;

        /// A rest matrix that differs from bone to bone and from the identity.
        Matrix44 restMatrix(int bone)
        {
            Matrix44 m;
            m.getRow(3) = Vector4(float(bone + 1), float(10 * bone), 0.5f, 1.0f);
            return m;
        }

        std::vector<uint8_t> runtimeBlock(uint32_t size, uint32_t wordOffset, uint16_t word)
        {
            std::vector<uint8_t> block(size, 0xEE);
            std::memcpy(block.data() + wordOffset, &word, sizeof(word));
            return block;
        }

        /// What the evaluator's entry was last handed.
        struct EntrySeen
        {
            int calls = 0;
            const void* instance = nullptr;
            const uint8_t* skeletonData = nullptr;
            const TYG_EdgeAnimBlendBranch* branches = nullptr;
            uint32_t branchCount = 0;
            const TYG_EdgeAnimBlendLeaf* leaves = nullptr;
            uint32_t leafCount = 0;
            std::vector<Matrix44> matrices;
        };
        EntrySeen s_entrySeen;

        /// Three bones, a runtime block that asks for four matrices, one animation of 30 fps
        /// ending at frame 10 and a tree; the evaluator's entry is watched.
        class Animation3DPlayerTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                for (int bone = 0; bone < 3; ++bone)
                    m_skeleton.addBone({bone - 1, restMatrix(bone)});
                m_skeleton.setRuntimeData(runtimeBlock(32, 16, 4));
                for (Animation3D* animation : {&m_walk, &m_run})
                {
                    animation->setFrameRate(30.0f);
                    animation->setFrameRange(0, 10);
                }
                m_walk.setRuntimeData(runtimeBlock(16, 12, 0x1234));
                m_run.setRuntimeData(runtimeBlock(16, 12, 0x5678));
                m_player.setTree(&m_tree);
                s_entrySeen = {};
                EDG::setEntryObserver([](const EDG* instance, const uint8_t* skeletonData,
                                         const TYG_EdgeAnimBlendBranch* branches, uint32_t branchCount,
                                         const TYG_EdgeAnimBlendLeaf* leaves, uint32_t leafCount,
                                         const std::vector<Matrix44>& matrices) {
                    s_entrySeen = {s_entrySeen.calls + 1, instance, skeletonData, branches, branchCount,
                                   leaves, leafCount, matrices};
                });
            }
            void TearDown() override { EDG::setEntryObserver(nullptr); }

            void playTree(std::vector<Animation3DTreeResultLeaf> leaves, int32_t blendFrames = -1)
            {
                m_tree.setResult({std::move(leaves), blendFrames});
                m_player.playTreeNode(StringID("locomotion"));
            }

            /// Bones 0-2 at rest, the fourth matrix (asked for by the block) untouched.
            void expectRestPose() const
            {
                const std::vector<Matrix44>& bones = m_player.getBoneMatrices();
                ASSERT_EQ(bones.size(), 4u);
                for (int bone = 0; bone < 3; ++bone)
                    EXPECT_EQ(bones[bone], restMatrix(bone)) << "bone " << bone;
                EXPECT_EQ(bones[3], Matrix44::Identity());
                EXPECT_EQ(m_player.getRootMatrix(), restMatrix(0));
                EXPECT_EQ(s_entrySeen.matrices[0], restMatrix(0)) << "the evaluator gets the rest pose";
            }

            Skeleton3D m_skeleton;
            Animation3D m_walk;
            Animation3D m_run;
            Animation3DTree m_tree;
            Animation3DPlayer m_player;
        };
    }

    TEST_F(Animation3DPlayerTest, SingleAnimationPlaysOneLeafAtTheClockCursorAndWraps)
    {
        m_player.setSkeleton(&m_skeleton);
        m_player.setAnimation(&m_walk);
        // 0.11 s is frame 3: the leaf samples the frame's time, not the clock's.
        ASSERT_TRUE(m_player.update(0.11f));
        EXPECT_EQ(m_player.getFrame(), 3);
        EXPECT_FLOAT_EQ(m_player.getCursor(), 0.1f);
        ASSERT_EQ(m_player.getBlendLeaves().size(), 1u);
        const TYG_EdgeAnimBlendLeaf& leaf = m_player.getBlendLeaves()[0];
        EXPECT_EQ(leaf.animationBlock, m_walk.getRuntimeData());
        EXPECT_EQ(leaf.animationWord, 0x1234);
        EXPECT_EQ(leaf.flags, 0);
        EXPECT_EQ(leaf.userValue, 0u);
        EXPECT_FLOAT_EQ(leaf.time, m_player.getCursor());
        EXPECT_TRUE(m_player.getBlendBranches().empty());
        expectRestPose();
        EXPECT_EQ(m_player.getPreviousRootMatrix(), Matrix44::Identity()) << "no wrap yet";

        // The evaluator: no instance, the skeleton's block, no branch as null and 0.
        EXPECT_EQ(s_entrySeen.calls, 1);
        EXPECT_EQ(s_entrySeen.instance, nullptr);
        EXPECT_EQ(s_entrySeen.skeletonData, m_skeleton.getRuntimeData());
        EXPECT_EQ(s_entrySeen.branches, nullptr);
        EXPECT_EQ(s_entrySeen.branchCount, 0u);
        EXPECT_EQ(s_entrySeen.leaves, m_player.getBlendLeaves().data());
        EXPECT_EQ(s_entrySeen.leafCount, 1u);

        // 0.41 s is frame 12, past the end frame 10: back to frame 2, the root kept as previous.
        ASSERT_TRUE(m_player.update(0.3f));
        EXPECT_TRUE(m_player.isLooped());
        EXPECT_EQ(m_player.getFrame(), 2);
        EXPECT_FLOAT_EQ(m_player.getCursor(), 2.0f / 30.0f);
        EXPECT_FLOAT_EQ(m_player.getBlendLeaves()[0].time, 2.0f / 30.0f);
        EXPECT_EQ(m_player.getPreviousRootMatrix(), restMatrix(0));

        // Paused, the clock follows the frame.
        m_player.setPaused(true);
        m_player.setFrame(6);
        ASSERT_TRUE(m_player.update(1.0f));
        EXPECT_FALSE(m_player.isLooped());
        EXPECT_FLOAT_EQ(m_player.getTime(), 0.2f);
        EXPECT_FLOAT_EQ(m_player.getBlendLeaves()[0].time, 0.2f);
    }

    // Whatever the tree blends, the bone matrices are the rest pose; the list describes the blend.
    TEST_F(Animation3DPlayerTest, TreeBlendsBecomeALeftLeaningChainOfBranches)
    {
        struct Branch
        {
            uint16_t operation, left, right;
            float alpha;
        };
        struct Case
        {
            const char* name;
            std::vector<float> weights; // leaf i plays walk for even i, run for odd i
            std::vector<Branch> branches;
        };
        const Case cases[] = {
            {"one leaf", {1.0f}, {}},
            {"blend of two", {0.25f, 0.75f}, {{0, 0x8000, 0x8001, 0.75f}}},
            {"additive", {1.0f, 0.3f}, {{1, 0x8000, 0x8001, 0.3f}}},
            {"chain of three", {0.5f, 0.5f, 0.5f}, {{0, 0x8000, 0x8001, 0.5f}, {0, 0x4000, 0x8002, 0.5f / 1.5f}}},
        };
        m_player.setSkeleton(&m_skeleton);
        for (const Case& c : cases)
        {
            std::vector<Animation3DTreeResultLeaf> leaves;
            for (size_t i = 0; i < c.weights.size(); ++i)
                leaves.push_back({i % 2 ? &m_run : &m_walk, 0.1f * float(i), c.weights[i]});
            playTree(leaves);
            ASSERT_TRUE(m_player.update(1.0f / 30.0f)) << c.name;
            ASSERT_EQ(m_player.getBlendLeaves().size(), c.weights.size()) << c.name;
            for (size_t i = 0; i < c.weights.size(); ++i)
            {
                EXPECT_EQ(m_player.getBlendLeaves()[i].animationWord, i % 2 ? 0x5678 : 0x1234) << c.name;
                EXPECT_FLOAT_EQ(m_player.getBlendLeaves()[i].time, 0.1f * float(i)) << c.name;
            }
            const std::vector<TYG_EdgeAnimBlendBranch>& branches = m_player.getBlendBranches();
            ASSERT_EQ(branches.size(), c.branches.size()) << c.name;
            for (size_t i = 0; i < branches.size(); ++i)
            {
                EXPECT_EQ(branches[i].operation, c.branches[i].operation) << c.name << " branch " << i;
                EXPECT_EQ(branches[i].left, c.branches[i].left) << c.name << " branch " << i;
                EXPECT_EQ(branches[i].right, c.branches[i].right) << c.name << " branch " << i;
                EXPECT_FLOAT_EQ(branches[i].alpha, c.branches[i].alpha) << c.name << " branch " << i;
            }
            EXPECT_EQ(s_entrySeen.branchCount, c.branches.size()) << c.name;
            EXPECT_EQ(s_entrySeen.branches, branches.empty() ? nullptr : branches.data()) << c.name;
            expectRestPose();
        }
    }

    TEST_F(Animation3DPlayerTest, TreeStepsKeepThePreviousRootEvenWithNoTimeOrNoLeaf)
    {
        m_player.setSkeleton(&m_skeleton);
        playTree({{&m_walk, 0.0f, 1.0f}});
        ASSERT_TRUE(m_player.update(0.0f));
        EXPECT_EQ(m_player.getPreviousRootMatrix(), Matrix44::Identity());
        ASSERT_TRUE(m_player.update(0.0f)) << "dt 0 still evaluates";
        EXPECT_EQ(m_player.getPreviousRootMatrix(), restMatrix(0));
        EXPECT_EQ(m_tree.getUpdateCount(), 2u);

        // A transition over 30 sixtieths fades from last frame's list: its leaf joins this one's.
        playTree({{&m_run, 0.0f, 1.0f}}, 30);
        ASSERT_TRUE(m_player.update(0.0f));
        ASSERT_EQ(m_player.getBlendLeaves().size(), 2u);
        EXPECT_EQ(m_player.getBlendLeaves()[0].animationWord, 0x5678);
        EXPECT_EQ(m_player.getBlendLeaves()[1].animationWord, 0x1234) << "last frame's walk";
        ASSERT_EQ(m_player.getBlendBranches().size(), 1u);
        EXPECT_EQ(m_player.getBlendBranches()[0].left, 0x8000);
        EXPECT_EQ(m_player.getBlendBranches()[0].right, 0x8001);
        EXPECT_FLOAT_EQ(m_player.getBlendBranches()[0].alpha, 1.0f);
        playTree({{&m_run, 0.0f, 1.0f}});
        ASSERT_TRUE(m_player.update(0.25f));
        ASSERT_EQ(m_player.getBlendBranches().size(), 1u);
        EXPECT_FLOAT_EQ(m_player.getBlendBranches()[0].alpha, 0.5f) << "loses 2 per second";

        // No leaf: false, the tree has run and the previous root took the root; the pose stays.
        playTree({{nullptr, 0.0f, 1.0f}});
        const int calls = s_entrySeen.calls;
        EXPECT_FALSE(m_player.update(0.0f));
        EXPECT_EQ(m_tree.getUpdateCount(), 5u);
        EXPECT_EQ(m_player.getPreviousRootMatrix(), restMatrix(0));
        EXPECT_EQ(s_entrySeen.calls, calls);
        EXPECT_TRUE(m_player.getBlendLeaves().empty()) << "a fade never stands in for a missing blend";
    }

    TEST_F(Animation3DPlayerTest, MissingDataFailsLeavingThePoseAsItWas)
    {
        struct Case
        {
            const char* name;
            bool skeleton;
            bool skeletonBlock;
            bool animation;
            bool animationBlock;
            bool clockAdvances;
        };
        const Case cases[] = {
            {"no skeleton", false, true, true, true, false},
            {"skeleton without block", true, false, true, true, false},
            {"no animation", true, true, false, true, true},
            {"animation without block", true, true, true, false, true},
        };
        for (const Case& c : cases)
        {
            Skeleton3D skeleton;
            skeleton.addBone({-1, restMatrix(0)});
            if (c.skeletonBlock)
                skeleton.setRuntimeData(runtimeBlock(32, 16, 1));
            Animation3D animation;
            animation.setFrameRange(0, 100);
            if (c.animationBlock)
                animation.setRuntimeData(runtimeBlock(16, 12, 7));
            Animation3DPlayer player;
            player.setSkeleton(c.skeleton ? &skeleton : nullptr);
            player.setAnimation(c.animation ? &animation : nullptr);
            s_entrySeen = {};

            EXPECT_FALSE(player.update(0.5f)) << c.name;
            EXPECT_EQ(player.getTime(), c.clockAdvances ? 0.5f : 0.0f) << c.name;
            EXPECT_EQ(player.getRootMatrix(), Matrix44::Identity()) << c.name;
            for (const Matrix44& bone : player.getBoneMatrices())
                EXPECT_EQ(bone, Matrix44::Identity()) << c.name;
            EXPECT_EQ(s_entrySeen.calls, 0) << c.name;
        }

        // A skeleton that yields no matrix has no root to give; a short block names no word.
        Skeleton3D empty;
        empty.setRuntimeData(runtimeBlock(4, 0, 0));
        Animation3D shortAnimation;
        shortAnimation.setRuntimeData(runtimeBlock(4, 0, 0));
        Animation3DPlayer player;
        player.setSkeleton(&empty);
        player.setAnimation(&shortAnimation);
        EXPECT_FALSE(player.update(0.1f));
        ASSERT_EQ(player.getBlendLeaves().size(), 1u);
        EXPECT_EQ(player.getBlendLeaves()[0].animationWord, 0);
    }
}
