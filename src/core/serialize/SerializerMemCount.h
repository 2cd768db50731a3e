#pragma once

#include <cstdint>

namespace TYG
{
    /// Bytes a load-in-place block needs for what a write pass has visited so far. Every
    /// placement a read makes is counted at the same point of the write, with the same size
    /// and alignment, so the final count is the block size.
    class SerializerMemCount
    {
    public:
        void restart() { m_count = 0; }
        uint32_t getMemCount() const { return m_count; }
        /// Rounds the count up to the alignment (0: no rounding), then adds the size.
        void incrMemory(unsigned int size, unsigned int alignment);
        void align(unsigned int alignment);

    private:
        uint32_t m_count = 0;
    };
}
