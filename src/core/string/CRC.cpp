#include "core/string/CRC.h"

#include <cstddef>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kPolynomial = 0x04C11DB7u;
        constexpr int kSlices = 16;
        // Large inputs are cut into blocks of kStreams runs of kRunBytes, hashed side by side so
        // that the look-up chains of the runs overlap, then joined. Both are tuning choices.
        constexpr int kStreams = 3;
        constexpr size_t kRunBytes = 256;

        // Product of two register values as polynomials, reduced by the CRC polynomial (bit 31
        // is the coefficient of x^31).
        uint32_t multiplyModPolynomial(uint32_t a, uint32_t b)
        {
            uint32_t product = 0;
            for (int bit = 31; bit >= 0; --bit)
            {
                product = (product & 0x80000000u) ? (product << 1) ^ kPolynomial : (product << 1);
                if ((b >> bit) & 1u)
                    product ^= a;
            }
            return product;
        }

        struct CrcTable
        {
            // slice[0] is the byte-at-a-time table of the MSB-first CRC. slice[k][i] is the
            // register after byte i is followed by k zero bytes, so that 16 bytes fold into the
            // register with 16 independent look-ups instead of a chain of 16 dependent ones.
            uint32_t slice[kSlices][256];
            // skip[j][i]: the register (i << 8j) carried through kRunBytes zero bytes. A run's
            // register is moved past the next run with four look-ups.
            uint32_t skip[4][256];

            CrcTable()
            {
                for (uint32_t i = 0; i < 256; ++i)
                {
                    uint32_t v = i << 24;
                    for (int bit = 0; bit < 8; ++bit)
                        v = (v & 0x80000000u) ? (v << 1) ^ kPolynomial : (v << 1);
                    slice[0][i] = v;
                }
                for (int k = 1; k < kSlices; ++k)
                    for (uint32_t i = 0; i < 256; ++i)
                    {
                        const uint32_t prev = slice[k - 1][i];
                        slice[k][i] = slice[0][prev >> 24] ^ (prev << 8);
                    }
                // x^(8 * kRunBytes) reduced: the register 1 carried through the zero bytes.
                uint32_t runShift = 1;
                for (size_t n = 0; n < kRunBytes; ++n)
                    runShift = slice[0][runShift >> 24] ^ (runShift << 8);
                for (uint32_t j = 0; j < 4; ++j)
                    for (uint32_t i = 0; i < 256; ++i)
                        skip[j][i] = multiplyModPolynomial(i << (8 * j), runShift);
            }
        };

        // A function-local static is built exactly once, and no thread reads it before
        // the build has finished.
        const CrcTable& crcTable()
        {
            static const CrcTable s_table;
            return s_table;
        }

        // The register is MSB-first, so the first byte meets its top byte whatever the host's
        // byte order; the compiler turns this into one load and a byte swap.
        inline uint32_t loadBigEndian32(const unsigned char* p)
        {
            return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                   (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
        }

        inline uint32_t step16(const uint32_t (*t)[256], uint32_t crc, const unsigned char* p)
        {
            const uint32_t w0 = loadBigEndian32(p) ^ crc;
            const uint32_t w1 = loadBigEndian32(p + 4);
            const uint32_t w2 = loadBigEndian32(p + 8);
            const uint32_t w3 = loadBigEndian32(p + 12);
            // The last four terms depend on crc; the others can be looked up ahead of it.
            return (t[11][w1 >> 24] ^ t[10][(w1 >> 16) & 0xFF] ^ t[9][(w1 >> 8) & 0xFF] ^ t[8][w1 & 0xFF] ^
                    t[7][w2 >> 24] ^ t[6][(w2 >> 16) & 0xFF] ^ t[5][(w2 >> 8) & 0xFF] ^ t[4][w2 & 0xFF] ^
                    t[3][w3 >> 24] ^ t[2][(w3 >> 16) & 0xFF] ^ t[1][(w3 >> 8) & 0xFF] ^ t[0][w3 & 0xFF]) ^
                   ((t[15][w0 >> 24] ^ t[14][(w0 >> 16) & 0xFF]) ^ (t[13][(w0 >> 8) & 0xFF] ^ t[12][w0 & 0xFF]));
        }

        inline uint32_t skipRun(const uint32_t (*s)[256], uint32_t crc)
        {
            return (s[0][crc & 0xFF] ^ s[1][(crc >> 8) & 0xFF]) ^ (s[2][(crc >> 16) & 0xFF] ^ s[3][crc >> 24]);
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
        const CrcTable& table = crcTable();
        const uint32_t(*t)[256] = table.slice;
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        size_t left = static_cast<size_t>(length);
        uint32_t crc = 0xFFFFFFFFu;

        // The register is linear in its start value and in the data: the CRC of runs A then B
        // is A's register carried through |B| zero bytes, xor B's register started from 0.
        while (left >= kStreams * kRunBytes)
        {
            uint32_t run[kStreams] = {crc};
            for (size_t offset = 0; offset < kRunBytes; offset += 16)
                for (int s = 0; s < kStreams; ++s)
                    run[s] = step16(t, run[s], p + s * kRunBytes + offset);
            crc = run[0];
            for (int s = 1; s < kStreams; ++s)
                crc = skipRun(table.skip, crc) ^ run[s];
            p += kStreams * kRunBytes;
            left -= kStreams * kRunBytes;
        }
        for (; left >= 16; left -= 16, p += 16)
            crc = step16(t, crc, p);
        if (left >= 8)
        {
            const uint32_t w0 = loadBigEndian32(p) ^ crc;
            const uint32_t w1 = loadBigEndian32(p + 4);
            crc = t[7][w0 >> 24] ^ t[6][(w0 >> 16) & 0xFF] ^ t[5][(w0 >> 8) & 0xFF] ^ t[4][w0 & 0xFF] ^
                  t[3][w1 >> 24] ^ t[2][(w1 >> 16) & 0xFF] ^ t[1][(w1 >> 8) & 0xFF] ^ t[0][w1 & 0xFF];
            p += 8;
            left -= 8;
        }
        for (; left != 0; --left, ++p)
            crc = t[0][*p ^ (crc >> 24)] ^ (crc << 8);
        return ~crc;
    }
}
