#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A texture. Placeholder textures (empty images, render targets) are unmanaged: their owner fills them and they count as loaded from creation.
    class Texture : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Texture, Resource)

        explicit Texture(const Path& path);
        ~Texture() override;

        uint32_t getType() const override { return ResourceType_Texture; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
