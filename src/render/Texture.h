#pragma once

#include "core/math/Vec2d.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace TYG
{
    class BasePlatformTexture;
    class UVAtlas;

    /// A CPU buffer for the top level of a texture, given by GFXAdapter::lockTexture.
    struct LockedTexture
    {
        int32_t m_pitch = 0;      // bytes per row
        void* m_bits = nullptr;   // null when nothing could be locked
    };

    /// The first bytes of a cooked texture file. Numbers are big-endian in the file and host order
    /// here; the magic stays as stored.
    struct TextureCookedHeader
    {
        static constexpr size_t kSize = 56;

        uint8_t m_magic[4] = {0, 0, 0, 0}; // "TEX" and a zero byte in a valid file
        uint32_t m_dataOffset = 0;         // where the image starts, from the start of the file
        uint16_t m_width = 0;
        uint16_t m_height = 0;
        uint16_t m_depth = 0;
        uint8_t m_platformFlags = 0;
        uint32_t m_opaquePixelCount = 0;
        uint32_t m_secondPixelCount = 0;
        uint8_t m_uvAddressModeX = 0; // GFX_TEXADRESSMODE
        uint8_t m_uvAddressModeY = 0;
        uint32_t m_channelWord = 0;

        /// Reads the header from the first kSize bytes; false when fewer are given.
        bool read(const uint8_t* bytes, size_t size);
        bool hasValidMagic() const;
        /// width x height x depth, wrapping in 32 bits as the tools compute it.
        uint32_t getNbPixel() const;
    };

    /// A texture. Placeholder textures (empty images, render targets) are unmanaged: their owner fills them and they count as loaded from creation.
    class Texture : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Texture, Resource)

        explicit Texture(const Path& path);
        /// Hands a remaining platform texture to the adapter for deletion (deleted here without one).
        ~Texture() override;

        uint32_t getType() const override { return ResourceType_Texture; }
        /// Through the graphics adapter when there is one (it creates the platform texture); else the
        /// cooked file's bytes are kept.
        bool tryLoadFile() override;
        /// Frees the kept bytes and gives the platform texture back to the adapter.
        void flushPhysicalData() override;
        /// Has the atlas manager read the texture's atlas when it reads them one file at a time.
        void onCreated() override;

        /// The cooked file's bytes; empty while not loaded, and always empty when an adapter loads.
        const ResourceFileData& getData() const { return m_data; }

        /// Keeps the cooked file's bytes: what a device-less adapter loads.
        bool keepFileData(const Path& cookedPath);

        /// Copies the header's ratios (unless it counts no pixel), address modes, flags and channel word.
        void applyCookedHeader(const TextureCookedHeader& header);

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
        float getSecondRatio() const { return m_secondRatio; }

        /// Owned; null until the adapter has created the device texture.
        BasePlatformTexture* getPlatformTexture() const { return m_platformTexture; }
        void setPlatformTexture(BasePlatformTexture* texture) { m_platformTexture = texture; }
        /// Set by the adapter while an upload for the texture waits in its queue.
        bool isUploadQueued() const { return m_isUploadQueued.load(std::memory_order_acquire); }
        void setUploadQueued(bool queued) { m_isUploadQueued.store(queued, std::memory_order_release); }
        /// The stored image's size, as the adapter recorded it.
        uint32_t getLoadedWidth() const { return m_loadedWidth; }
        uint32_t getLoadedHeight() const { return m_loadedHeight; }
        void setLoadedSize(uint32_t width, uint32_t height)
        {
            m_loadedWidth = width;
            m_loadedHeight = height;
        }
        /// The adapter's texture format code (1: bytes B, G, R, A).
        uint32_t getPixelFormat() const { return m_pixelFormat; }
        void setPixelFormat(uint32_t format) { m_pixelFormat = format; }
        uint32_t getMipCount() const { return m_mipCount; }
        void setMipCount(uint32_t count) { m_mipCount = count; }

        /// Asked of the atlas manager each time, so that a merged episode's atlas shows and a
        /// replaced map leaves no stale pointer. Null when it has none for the path.
        const UVAtlas* getUVAtlas() const;
        uint8_t getUVAddressModeX() const { return m_uvAddressModeX; }
        uint8_t getUVAddressModeY() const { return m_uvAddressModeY; }
        uint8_t getPlatformFlags() const { return m_platformFlags; }
        uint32_t getChannelWord() const { return m_channelWord; }

    private:
        ResourceFileData m_data;
        BasePlatformTexture* m_platformTexture = nullptr;
        uint32_t m_loadedWidth = 0;
        uint32_t m_loadedHeight = 0;
        Vec2d m_texelRatio = Vec2d(1.0f, 1.0f);
        uint32_t m_pixelFormat = 1;
        uint32_t m_mipCount = 0;
        float m_opaqueRatio = 0.5f;
        float m_secondRatio = 0.25f;
        float m_ratioXY = 1.0f;
        uint8_t m_uvAddressModeX = 0;
        uint8_t m_uvAddressModeY = 0;
        uint8_t m_platformFlags = 0;
        uint32_t m_channelWord = 0x00010203;
        uint32_t m_sizeX = 1;
        uint32_t m_sizeY = 1;
        std::atomic<bool> m_isUploadQueued{false}; // written by the loading and graphics threads
    };
}
