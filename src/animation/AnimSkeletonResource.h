#pragma once

#include "animation/Fwd.h"
#include "files/resource/Resource.h"

namespace TYG
{
    /// A 2D skeleton ("skl"): owns the skeleton read from its cooked file.
    class AnimSkeletonResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimSkeletonResource, Resource)

        explicit AnimSkeletonResource(const Path& path);
        /// Releases a skeleton still held.
        ~AnimSkeletonResource() override;

        uint32_t getType() const override { return ResourceType_AnimSkeleton; }
        /// Reads the skeleton through the animation manager; false for another extension
        /// (exact, case-sensitive), without a manager, or when the file does not read; true at once
        /// while it holds one.
        bool tryLoadFile() override;
        /// Deletes the skeleton; nothing when there is none.
        void flushPhysicalData() override;

        /// Null before loading and after unloading.
        AnimSkeleton* getOwnerData() const { return m_ownerData; }
        /// Takes ownership; a skeleton held before is deleted.
        void setOwnerData(AnimSkeleton* skeleton);

    private:
        AnimSkeleton* m_ownerData = nullptr; // owned, memory id 7
        bool m_onLoadedFlag = true;          // handed to the skeleton's onLoaded
    };
}
