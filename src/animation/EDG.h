#pragma once

#include "core/math/Matrix44.h"

#include <cstdint>
#include <vector>

namespace TYG
{
    struct TYG_EdgeAnimBlendBranch;
    struct TYG_EdgeAnimBlendLeaf;

    /// The 3D animation blend evaluator. It is not part of this program: there is no instance
    /// and the evaluation leaves the matrices as they are, so meshes show their rest pose.
    class EDG
    {
    public:
        EDG(const EDG&) = delete;
        EDG& operator=(const EDG&) = delete;

        /// The evaluator's instance: always null here.
        static EDG* getSingleton() { return nullptr; }
        /// Nothing to release.
        static void DestroyEdgeEngine() {}

        /// Hands the lists to processBlendTree: null and 0 for an empty branch list.
        static void evaluateBlendTree(EDG* instance, const uint8_t* skeletonData,
                                      const std::vector<TYG_EdgeAnimBlendBranch>& branches,
                                      const std::vector<TYG_EdgeAnimBlendLeaf>& leaves,
                                      std::vector<simd_tyg::Matrix44>& matrices);
        /// The evaluator's entry: returns at once, changing nothing.
        static void processBlendTree(EDG* instance, const uint8_t* skeletonData,
                                     const TYG_EdgeAnimBlendBranch* branches, uint32_t branchCount,
                                     const TYG_EdgeAnimBlendLeaf* leaves, uint32_t leafCount,
                                     std::vector<simd_tyg::Matrix44>& matrices);

        /// Sees every call of the entry, read only; tests use it to check what was handed over.
        using EntryObserver = void (*)(const EDG* instance, const uint8_t* skeletonData,
                                       const TYG_EdgeAnimBlendBranch* branches, uint32_t branchCount,
                                       const TYG_EdgeAnimBlendLeaf* leaves, uint32_t leafCount,
                                       const std::vector<simd_tyg::Matrix44>& matrices);
        /// Null (the default) for none. Main thread only.
        static void setEntryObserver(EntryObserver observer) { s_entryObserver = observer; }

    private:
        EDG() = default;
        ~EDG() = default;

        static EntryObserver s_entryObserver;
    };
}
