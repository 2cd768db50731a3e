#include "render/GFX_AsyncScreenShotResultData.h"

namespace TYG
{
    bool GFX_AsyncScreenShotResultData::allocateBuffer(uint32_t width, uint32_t height)
    {
        const uint64_t byteSize = static_cast<uint64_t>(width) * height * 4u;
        m_buffer.clear();
        if (!m_buffer.resize(byteSize))
        {
            m_width = m_height = 0;
            m_byteSize = 0;
            return false;
        }
        m_width = width;
        m_height = height;
        m_byteSize = byteSize;
        return true;
    }

    void GFX_AsyncScreenShotResultData::releaseBuffer()
    {
        // Swapping with an empty vector gives the storage back, not only the size.
        vector<uint8_t, MemoryId::ID_TEXTURES> empty;
        m_buffer.swap(empty);
        m_width = m_height = 0;
        m_byteSize = 0;
    }
}
