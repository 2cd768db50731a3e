#pragma once

#include "animation/AnimBMLInfo.h"
#include "animation/AnimPatchZTexture.h"
#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshScene;
    class SubAnimSet;

    /// Every patch the playing frame shows with its material and depth, sorted from the deepest
    /// to the nearest. Recollected only when the frame's template switches or the set's bank
    /// redirections change, or after dirty was set.
    class AnimPatchZList
    {
    public:
        using PatchList = SafeArray<AnimPatchZTexture, 8, MemoryId::ID_SAFE_ARRAY>;
        using BankIdChanges = SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY>;

        /// Rebuilds when needed, poses the patch points of the frame's templates, gives each
        /// patch its depth, sorts and sets the info's split. working: the frame data being built
        /// rather than the current one.
        void update(AnimMeshScene& scene, bool working);
        /// Recollects the patches when list, the set's bank changes or dirty say so.
        void rebuild(const AnimBMLInfoList& list, SubAnimSet& set);

        const PatchList& getPatches() const { return m_patches; }
        PatchList& getPatches() { return m_patches; }
        const AnimBMLInfoList& getBMLInfos() const { return m_bmlInfos; }
        const BankIdChanges& getBankIdChanges() const { return m_bankIdChanges; }
        /// The owner sets it after rebuilding its texture banks or changing its patch change map.
        void setDirty() { m_dirty = true; }
        bool isDirty() const { return m_dirty; }

    private:
        PatchList m_patches;
        AnimBMLInfoList m_bmlInfos;   // the switches the patches were collected from
        BankIdChanges m_bankIdChanges; // the set's bank changes they were collected with
        bool m_dirty = false;
    };
}
