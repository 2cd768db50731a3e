#include "render/Texture.h"

namespace TYG
{
    Texture::Texture(const Path& path) : Resource(path)
    {
    }

    Texture::~Texture()
    {
        m_data.release();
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
