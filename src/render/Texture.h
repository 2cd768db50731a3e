#pragma once

#include "core/math/Vec2d.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

#include <cstdint>

namespace TYG
{
    class BasePlatformTexture;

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

        /// Pixels. The width over height ratio follows; it stays 1 for a zero ratio.
        void setSize(uint32_t x, uint32_t y);
        uint32_t getSizeX() const { return m_sizeX; }
        uint32_t getSizeY() const { return m_sizeY; }
        float getRatioXY() const { return m_ratioXY; }
        /// One texel in UV units: (1 / width, 1 / height).
        const Vec2d& getTexelRatio() const { return m_texelRatio; }
        void setTexelRatio(const Vec2d& ratio) { m_texelRatio = ratio; }
        /// Share of opaque pixels, 0..1, from the cooked header.
        float getOpaqueRatio() const { return m_opaqueRatio; }
        void setOpaqueRatio(float ratio) { m_opaqueRatio = ratio; }

        /// The device's record of this texture; null while the device made none.
        BasePlatformTexture* getPlatformTexture() const { return m_platformTexture; }
        /// Takes ownership; a record already held is deleted first.
        void setPlatformTexture(BasePlatformTexture* platformTexture);
        /// Hands the record to the caller (the device's deferred deletion) and forgets it.
        BasePlatformTexture* takePlatformTexture();

    private:
        ResourceFileData m_data;
        uint32_t m_sizeX = 1;
        uint32_t m_sizeY = 1;
        float m_ratioXY = 1.0f;
        Vec2d m_texelRatio = Vec2d(1.0f, 1.0f);
        float m_opaqueRatio = 0.5f;
        BasePlatformTexture* m_platformTexture = nullptr; // owned: deleted with the texture
    };
}
