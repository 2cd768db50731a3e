#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 3D skeleton, read from its cooked file.
    class Skeleton3DResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Skeleton3DResource, Resource)

        explicit Skeleton3DResource(const Path& path);
        ~Skeleton3DResource() override;

        uint32_t getType() const override { return ResourceType_Skeleton3D; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
