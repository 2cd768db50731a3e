#include "animation/EDG.h"

#include "animation/TYG_EdgeAnimBlendBranch.h"
#include "animation/TYG_EdgeAnimBlendLeaf.h"

namespace TYG
{
    EDG::EntryObserver EDG::s_entryObserver = nullptr;

    void EDG::evaluateBlendTree(EDG* instance, const uint8_t* skeletonData,
                                const std::vector<TYG_EdgeAnimBlendBranch>& branches,
                                const std::vector<TYG_EdgeAnimBlendLeaf>& leaves,
                                std::vector<simd_tyg::Matrix44>& matrices)
    {
        processBlendTree(instance, skeletonData, branches.empty() ? nullptr : branches.data(),
                         static_cast<uint32_t>(branches.size()), leaves.empty() ? nullptr : leaves.data(),
                         static_cast<uint32_t>(leaves.size()), matrices);
    }

    void EDG::processBlendTree(EDG* instance, const uint8_t* skeletonData, const TYG_EdgeAnimBlendBranch* branches,
                               uint32_t branchCount, const TYG_EdgeAnimBlendLeaf* leaves, uint32_t leafCount,
                               std::vector<simd_tyg::Matrix44>& matrices)
    {
        if (s_entryObserver != nullptr)
        {
            s_entryObserver(instance, skeletonData, branches, branchCount, leaves, leafCount, matrices);
        }
    }
}
