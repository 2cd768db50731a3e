#pragma once

#include "animation/Animation3DTree.h"
#include "animation/TYG_EdgeAnimBlendBranch.h"
#include "animation/TYG_EdgeAnimBlendLeaf.h"
#include "animation/blendtree/Input.h"
#include "core/math/Matrix44.h"
#include "core/string/StringID.h"

#include <cstdint>
#include <vector>

namespace TYG
{
    class Animation3D;
    class Skeleton3D;

    /// Poses a 3D skinned mesh: plays one animation or a node of its tree, and turns what plays
    /// into a blend list that the evaluator turns into bone matrices.
    class Animation3DPlayer
    {
    public:
        Animation3DPlayer() = default;

        /// Not owned. Sizes the bone matrices to the larger of the bone count and the runtime
        /// block's joint count, and resets the time.
        void setSkeleton(Skeleton3D* skeleton);
        Skeleton3D* getSkeleton() const { return m_skeleton; }
        /// Not owned. Plays the animation alone: any tree node stops playing.
        void setAnimation(Animation3D* animation);
        Animation3D* getAnimation() const { return m_animation; }
        /// Not owned; null for none.
        void setTree(Animation3DTree* tree) { m_tree = tree; }
        /// Plays a node of the tree, which clears the animation.
        void playTreeNode(const StringID& node);
        const StringID& getTreeNode() const { return m_treeNode; }
        std::vector<Input>& getInputs() { return m_inputs; }

        void setPaused(bool paused) { m_paused = paused; }
        /// Least form: stands for a seek while paused.
        void setFrame(int32_t frame) { m_frame = frame; }
        int32_t getFrame() const { return m_frame; }
        float getTime() const { return m_time; }
        float getCursor() const { return m_cursor; }
        bool isLooped() const { return m_looped; }

        const simd_tyg::Matrix44& getRootMatrix() const { return m_rootMatrix; }
        const simd_tyg::Matrix44& getPreviousRootMatrix() const { return m_previousRootMatrix; }
        /// One matrix per bone, relative to the bone's parent.
        const std::vector<simd_tyg::Matrix44>& getBoneMatrices() const { return m_boneMatrices; }
        const std::vector<TYG_EdgeAnimBlendBranch>& getBlendBranches() const { return m_branches; }
        const std::vector<TYG_EdgeAnimBlendLeaf>& getBlendLeaves() const { return m_leaves; }

        /// The evaluation step: clock, blend list, rest pose, evaluator, root matrix. True when
        /// it produced bone matrices; on false the matrices are left as they were.
        bool update(float dt);

        /// Advances time, frame and cursor; a wrap of the animation takes the root matrix as the
        /// previous one.
        void updateTime(float dt);
        /// Advances the tree and rebuilds the blend list from its result, cross-fading after a
        /// transition. Empties the list when there is no tree.
        void updateTree(float dt);
        /// Least form: the player keeps no user property yet.
        void updateUserProperties() {}
        /// The blend list becomes one leaf, the animation at the time, and no branch.
        void buildAnimationLeaf(Animation3D* animation, float time);

    private:
        void clearBlendList();
        void buildBlendList(const Animation3DTreeResult& result);
        /// The leaf's weight, or kNoLeaf when it has no animation and nothing was appended.
        float addTreeLeaf(const Animation3DTreeResultLeaf& leaf);
        void addAnimationLeaf(Animation3D* animation, float time);
        void addBranch(uint16_t operation, uint16_t left, uint16_t right, float alpha);
        void appendCrossfade();

        static constexpr float kNoLeaf = 3.4028235e38f;

        Skeleton3D* m_skeleton = nullptr;
        Animation3D* m_animation = nullptr;
        Animation3DTree* m_tree = nullptr;
        StringID m_treeNode; // valid while a tree node plays
        std::vector<Input> m_inputs;
        Animation3DTreeResult m_previousTreeResult;
        float m_pendingTreeTime = 0.0f;

        float m_time = 0.0f;
        int32_t m_frame = 0;
        float m_cursor = 0.0f; // seconds into the single animation
        bool m_looped = false;
        bool m_paused = false;

        simd_tyg::Matrix44 m_rootMatrix;
        simd_tyg::Matrix44 m_previousRootMatrix;
        std::vector<simd_tyg::Matrix44> m_boneMatrices;
        std::vector<TYG_EdgeAnimBlendBranch> m_branches;
        std::vector<TYG_EdgeAnimBlendLeaf> m_leaves;
        std::vector<TYG_EdgeAnimBlendBranch> m_savedBranches;
        std::vector<TYG_EdgeAnimBlendLeaf> m_savedLeaves;
        float m_crossfadeWeight = -1.0f; // share of the saved list; -1 when no cross-fade runs
        float m_crossfadeSpeed = 0.0f; // weight lost per second
    };
}
