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

        /// Share of opaque pixels, 0..1, from the cooked header.
        float getOpaqueRatio() const { return m_opaqueRatio; }
        void setOpaqueRatio(float ratio) { m_opaqueRatio = ratio; }

    private:
        ResourceFileData m_data;
        float m_opaqueRatio = 0.5f;
    };
}
