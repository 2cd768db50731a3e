#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// The pixels an asynchronous screenshot hands out: width x height x 4 bytes.
    class GFX_AsyncScreenShotResultData
    {
    public:
        /// Zero-filled; false (and nothing kept) when memory runs out.
        bool allocateBuffer(uint32_t width, uint32_t height);

        uint8_t* getImgBuffer() { return m_buffer.size() != 0 ? m_buffer.data() : nullptr; }
        uint32_t getWidth() const { return m_width; }
        uint32_t getHeight() const { return m_height; }
        uint64_t getByteSize() const { return m_byteSize; }
        /// Frees the pixels and zeroes the size and dimensions.
        void releaseBuffer();

    private:
        vector<uint8_t, MemoryId::ID_TEXTURES> m_buffer;
        uint32_t m_width = 0;
        uint32_t m_height = 0;
        uint64_t m_byteSize = 0;
    };
}
