#include "core/string/CRC.h"

namespace TYG
{
    namespace
    {
        struct CrcTable
        {
            uint32_t entries[256];

            CrcTable()
            {
                for (uint32_t i = 0; i < 256; ++i)
                {
                    uint32_t v = i << 24;
                    for (int bit = 0; bit < 8; ++bit)
                        v = (v & 0x80000000u) ? (v << 1) ^ 0x04C11DB7u : (v << 1);
                    entries[i] = v;
                }
            }
        };

        // A function-local static is built exactly once, and no thread reads it before
        // the build has finished.
        const CrcTable& crcTable()
        {
            static const CrcTable s_table;
            return s_table;
        }
    }

    void CRC::init()
    {
        crcTable();
    }

    uint32_t CRC::compute32(const void* bytes, int32_t length)
    {
        if (bytes == nullptr || length <= 0)
            return 0;
        const uint32_t* table = crcTable().entries;
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        const unsigned char* end = p + length;
        uint32_t crc = 0xFFFFFFFFu;
        for (; p != end; ++p)
            crc = table[*p ^ (crc >> 24)] ^ (crc << 8);
        return ~crc;
    }
}
