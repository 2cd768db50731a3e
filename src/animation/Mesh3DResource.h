#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 3D mesh, read from its cooked file.
    class Mesh3DResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Mesh3DResource, Resource)

        explicit Mesh3DResource(const Path& path);
        ~Mesh3DResource() override;

        uint32_t getType() const override { return ResourceType_Mesh3D; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
