#include "render/Texture.h"

#include "render/BasePlatformTexture.h"

namespace TYG
{
    Texture::Texture(const Path& path) : Resource(path)
    {
    }

    Texture::~Texture()
    {
        delete m_platformTexture;
        m_data.release();
    }

    void Texture::setPlatformTexture(BasePlatformTexture* platformTexture)
    {
        if (platformTexture == m_platformTexture)
            return;
        delete m_platformTexture;
        m_platformTexture = platformTexture;
    }

    BasePlatformTexture* Texture::takePlatformTexture()
    {
        BasePlatformTexture* platformTexture = m_platformTexture;
        m_platformTexture = nullptr;
        return platformTexture;
    }

    bool Texture::tryLoadFile()
    {
        // Placeholders and textures filled by their owner have no file to read.
        if (isPhysicallyLoaded())
            return true;
        return m_data.load(getCookedPath());
    }

    void Texture::flushPhysicalData()
    {
        m_data.release();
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
