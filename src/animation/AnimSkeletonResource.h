#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 2D skeleton ("skl").
    class AnimSkeletonResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimSkeletonResource, Resource)

        explicit AnimSkeletonResource(const Path& path);
        ~AnimSkeletonResource() override;

        uint32_t getType() const override { return ResourceType_AnimSkeleton; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
