#include "render/Texture.h"

#include "render/BasePlatformTexture.h"
#include "render/GFXAdapter.h"
#include "render/UVAtlasManager.h"

namespace TYG
{
    namespace
    {
        // Cooked files are written big-endian whatever the platform.
        uint32_t readU32(const uint8_t* bytes)
        {
            return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
                   uint32_t(bytes[3]);
        }

        uint16_t readU16(const uint8_t* bytes)
        {
            return static_cast<uint16_t>((uint32_t(bytes[0]) << 8) | uint32_t(bytes[1]));
        }
    }

    bool TextureCookedHeader::read(const uint8_t* bytes, size_t size)
    {
        if (bytes == nullptr || size < kSize)
            return false;
        for (size_t i = 0; i < 4; ++i)
            m_magic[i] = bytes[4 + i];
        m_dataOffset = readU32(bytes + 8);
        m_width = readU16(bytes + 16);
        m_height = readU16(bytes + 18);
        m_depth = readU16(bytes + 20);
        m_platformFlags = bytes[24];
        m_opaquePixelCount = readU32(bytes + 36);
        m_secondPixelCount = readU32(bytes + 40);
        m_uvAddressModeX = bytes[48];
        m_uvAddressModeY = bytes[49];
        m_channelWord = readU32(bytes + 52);
        return true;
    }

    bool TextureCookedHeader::hasValidMagic() const
    {
        return m_magic[0] == 'T' && m_magic[1] == 'E' && m_magic[2] == 'X' && m_magic[3] == 0;
    }

    uint32_t TextureCookedHeader::getNbPixel() const
    {
        return uint32_t(m_width) * uint32_t(m_height) * uint32_t(m_depth);
    }

    Texture::Texture(const Path& path) : Resource(path)
    {
    }

    Texture::~Texture()
    {
        m_data.release();
        if (m_platformTexture == nullptr && !isUploadQueued())
            return;
        // The adapter defers the device side to its own thread, and must forget a queued upload: it
        // would write into this texture once it is gone. Without an adapter nothing else holds it.
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->releaseTexture(this);
        delete m_platformTexture;
        m_platformTexture = nullptr;
    }

    bool Texture::tryLoadFile()
    {
        // Placeholders and textures filled by their owner have no file to read.
        if (isPhysicallyLoaded())
            return true;
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            return adapter->loadTexture(this, getCookedPath());
        return m_data.load(getCookedPath());
    }

    void Texture::flushPhysicalData()
    {
        m_data.release();
        if (m_platformTexture != nullptr || isUploadQueued())
            if (GFXAdapter* adapter = GFXAdapter::getptr())
                adapter->releaseTexture(this);
    }

    bool Texture::keepFileData(const Path& cookedPath)
    {
        return m_data.load(cookedPath);
    }

    void Texture::onCreated()
    {
        if (UVAtlasManager* atlases = UVAtlasManager::getptr())
            atlases->getAtlas(getPath());
    }

    const UVAtlas* Texture::getUVAtlas() const
    {
        const UVAtlasManager* atlases = UVAtlasManager::getptr();
        return atlases != nullptr ? atlases->findAtlas(getPath().getStringID()) : nullptr;
    }

    void Texture::applyCookedHeader(const TextureCookedHeader& header)
    {
        const uint32_t pixels = header.getNbPixel();
        if (pixels != 0)
        {
            m_opaqueRatio = static_cast<float>(header.m_opaquePixelCount) / static_cast<float>(pixels);
            m_secondRatio = static_cast<float>(header.m_secondPixelCount) / static_cast<float>(pixels);
        }
        m_uvAddressModeX = header.m_uvAddressModeX;
        m_uvAddressModeY = header.m_uvAddressModeY;
        m_channelWord = header.m_channelWord;
        m_platformFlags = header.m_platformFlags;
    }

    void Texture::setSize(uint32_t x, uint32_t y)
    {
        m_sizeX = x;
        m_sizeY = y;
        if (y != 0)
            m_ratioXY = static_cast<float>(x) / static_cast<float>(y);
        if (m_ratioXY == 0.0f)
            m_ratioXY = 1.0f;
    }
}
