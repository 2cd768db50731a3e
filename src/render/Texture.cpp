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
}
