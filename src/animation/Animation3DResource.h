#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 3D animation, read from its cooked file.
    class Animation3DResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Animation3DResource, Resource)

        explicit Animation3DResource(const Path& path);
        ~Animation3DResource() override;

        uint32_t getType() const override { return ResourceType_Animation3D; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
