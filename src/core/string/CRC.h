#pragma once

#include <cstdint>

namespace TYG
{
    /// CRC-32/BZIP2: polynomial 0x04C11DB7, most significant bit first, initial
    /// 0xFFFFFFFF, final complement. Checks save data and makes archive link ids.
    class CRC
    {
    public:
        /// A length of 0 or less (or null bytes) gives 0.
        static uint32_t compute32(const void* bytes, int32_t length);
        /// Builds the table now; compute32 does it on first use. Safe from any thread.
        static void init();
    };
}
