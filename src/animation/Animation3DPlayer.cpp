#include "animation/Animation3DPlayer.h"

#include "animation/Animation3D.h"
#include "animation/EDG.h"
#include "animation/Skeleton3D.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAnimationWordOffset = 12;
        constexpr size_t kBlendReserve = 8;
    }

    void Animation3DPlayer::setSkeleton(Skeleton3D* skeleton)
    {
        m_skeleton = skeleton;
        if (skeleton != nullptr)
        {
            const uint32_t count = std::max<uint32_t>(skeleton->getBoneCount(), skeleton->getRuntimeJointCount());
            m_boneMatrices.resize(count);
        }
        m_time = 0.0f;
    }

    void Animation3DPlayer::setAnimation(Animation3D* animation)
    {
        m_animation = animation;
        m_treeNode = StringID::InvalidId;
        m_savedLeaves.clear();
        m_savedBranches.clear();
        m_crossfadeWeight = -1.0f;
    }

    void Animation3DPlayer::playTreeNode(const StringID& node)
    {
        m_treeNode = node;
        m_animation = nullptr;
    }

    bool Animation3DPlayer::update(float dt)
    {
        if (m_skeleton == nullptr || m_skeleton->getRuntimeData() == nullptr)
        {
            return false;
        }
        updateTime(dt);
        if (m_treeNode.isValid())
        {
            m_previousRootMatrix = m_rootMatrix;
            updateTree(dt);
        }
        else
        {
            if (m_animation == nullptr || m_animation->getRuntimeData() == nullptr)
            {
                return false;
            }
            updateUserProperties();
            buildAnimationLeaf(m_animation, m_cursor);
        }
        // Bone 0 becomes the root matrix: a skeleton that yields no matrix has no pose to give.
        if (m_leaves.empty() || m_boneMatrices.empty())
        {
            return false;
        }
        m_skeleton->copyRestMatrices(m_boneMatrices);
        EDG::evaluateBlendTree(EDG::getSingleton(), m_skeleton->getRuntimeData(), m_branches, m_leaves,
                               m_boneMatrices);
        m_rootMatrix = m_boneMatrices[0];
        return true;
    }

    void Animation3DPlayer::updateTime(float dt)
    {
        m_looped = false;
        if (m_animation == nullptr)
        {
            m_time += dt;
            return;
        }
        const float frameRate = m_animation->getFrameRate();
        // A broken rate would turn the frame into infinity or NaN: the clock runs, the frame stays.
        if (!(frameRate > 0.0f))
        {
            m_time += dt;
            return;
        }
        if (m_paused)
        {
            m_time = static_cast<float>(m_frame) / frameRate;
            m_cursor = m_time;
            return;
        }
        m_time += dt;
        m_frame = static_cast<int32_t>(m_time * frameRate);
        const int32_t endFrame = m_animation->getEndFrame();
        if (m_frame > endFrame)
        {
            m_frame -= endFrame;
            m_time -= static_cast<float>(endFrame) / frameRate;
            m_looped = true;
            m_previousRootMatrix = m_rootMatrix;
        }
        m_cursor = static_cast<float>(m_frame) / frameRate;
    }

    void Animation3DPlayer::updateTree(float dt)
    {
        if (m_tree == nullptr)
        {
            clearBlendList();
            return;
        }
        m_previousTreeResult = m_tree->getResult();
        m_tree->update(m_inputs, m_pendingTreeTime + dt, dt);
        m_pendingTreeTime = 0.0f;

        const Animation3DTreeResult& result = m_tree->getResult();
        if (result.blendFrames > 0)
        {
            m_crossfadeWeight = 1.0f;
            m_crossfadeSpeed = 60.0f / static_cast<float>(result.blendFrames);
            // The list built last frame, cross-fade included, is what we fade from.
            m_savedLeaves = m_leaves;
            m_savedBranches = m_branches;
        }
        else if (result.blendFrames == 0)
        {
            m_crossfadeWeight = -1.0f;
        }
        else if (m_crossfadeWeight > 0.0f)
        {
            m_crossfadeWeight -= dt * m_crossfadeSpeed;
            if (m_crossfadeWeight < 0.0f)
            {
                m_crossfadeWeight = -1.0f;
            }
        }
        updateUserProperties();
        buildBlendList(result);
        if (m_crossfadeWeight > 0.0f)
        {
            appendCrossfade();
        }
    }

    void Animation3DPlayer::buildAnimationLeaf(Animation3D* animation, float time)
    {
        clearBlendList();
        m_leaves.reserve(kBlendReserve);
        m_branches.reserve(kBlendReserve);
        addAnimationLeaf(animation, time);
    }

    void Animation3DPlayer::clearBlendList()
    {
        m_leaves.clear();
        m_branches.clear();
    }

    void Animation3DPlayer::buildBlendList(const Animation3DTreeResult& result)
    {
        clearBlendList();
        const size_t count = result.leaves.size();
        if (count == 0)
        {
            return;
        }
        m_leaves.reserve(std::max(count, kBlendReserve));
        m_branches.reserve(std::max(count, kBlendReserve));
        if (count == 1)
        {
            addTreeLeaf(result.leaves[0]);
            return;
        }
        const float w0 = addTreeLeaf(result.leaves[0]);
        const float w1 = addTreeLeaf(result.leaves[1]);
        if (w0 == kNoLeaf || w1 == kNoLeaf)
        {
            clearBlendList();
            return;
        }
        const uint16_t leaf0 = TYG_EdgeAnimBlendBranch::kLeaf | 0;
        const uint16_t leaf1 = TYG_EdgeAnimBlendBranch::kLeaf | 1;
        if (std::fabs(w0 + w1 - 1.0f) < 1e-5f)
        {
            addBranch(TYG_EdgeAnimBlendBranch::kBlend, leaf0, leaf1, w1 / (w0 + w1));
        }
        else
        {
            addBranch(TYG_EdgeAnimBlendBranch::kAdditive, leaf0, leaf1, w1);
        }
        float accumulated = w0 + w1;
        for (size_t i = 2; i < count; ++i)
        {
            const float w = addTreeLeaf(result.leaves[i]);
            if (w == kNoLeaf)
            {
                clearBlendList();
                return;
            }
            const uint16_t left = TYG_EdgeAnimBlendBranch::kBranch | static_cast<uint16_t>(i - 2);
            const uint16_t right = TYG_EdgeAnimBlendBranch::kLeaf | static_cast<uint16_t>(i);
            addBranch(TYG_EdgeAnimBlendBranch::kBlend, left, right, w / (accumulated + w));
            accumulated += w;
        }
    }

    float Animation3DPlayer::addTreeLeaf(const Animation3DTreeResultLeaf& leaf)
    {
        if (leaf.animation == nullptr)
        {
            return kNoLeaf;
        }
        addAnimationLeaf(leaf.animation, leaf.time);
        return leaf.weight;
    }

    void Animation3DPlayer::addAnimationLeaf(Animation3D* animation, float time)
    {
        TYG_EdgeAnimBlendLeaf leaf;
        leaf.animationBlock = animation->getRuntimeData();
        // The word is read only when the block holds it: a short block is outside data.
        leaf.animationWord =
            readRuntimeWord(animation->getRuntimeData(), animation->getRuntimeDataSize(), kAnimationWordOffset);
        leaf.time = time;
        m_leaves.push_back(leaf);
    }

    void Animation3DPlayer::addBranch(uint16_t operation, uint16_t left, uint16_t right, float alpha)
    {
        TYG_EdgeAnimBlendBranch branch;
        branch.operation = operation;
        branch.left = left;
        branch.right = right;
        branch.alpha = alpha;
        m_branches.push_back(branch);
    }

    void Animation3DPlayer::appendCrossfade()
    {
        if (m_savedLeaves.empty() || m_leaves.empty())
        {
            return;
        }
        const uint16_t leafCount = static_cast<uint16_t>(m_leaves.size());
        const uint16_t branchCount = static_cast<uint16_t>(m_branches.size());
        m_leaves.insert(m_leaves.end(), m_savedLeaves.begin(), m_savedLeaves.end());
        for (TYG_EdgeAnimBlendBranch branch : m_savedBranches)
        {
            for (uint16_t* operand : {&branch.left, &branch.right})
            {
                // Flag bits stay; the index moves past the entries already in the list.
                *operand = static_cast<uint16_t>(*operand + ((*operand & TYG_EdgeAnimBlendBranch::kLeaf) ? leafCount : branchCount));
            }
            m_branches.push_back(branch);
        }
        // The new list's root against the saved list's root.
        const uint16_t left = branchCount > 0 ? static_cast<uint16_t>(TYG_EdgeAnimBlendBranch::kBranch | (branchCount - 1))
                                              : TYG_EdgeAnimBlendBranch::kLeaf;
        const uint16_t right = !m_savedBranches.empty()
                                   ? static_cast<uint16_t>(TYG_EdgeAnimBlendBranch::kBranch | (m_branches.size() - 1))
                                   : static_cast<uint16_t>(TYG_EdgeAnimBlendBranch::kLeaf | leafCount);
        addBranch(TYG_EdgeAnimBlendBranch::kBlend, left, right, m_crossfadeWeight);
    }
}
