#include "render/gles2/DXTDecoder.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        uint32_t normalizedFlags(uint32_t flags)
        {
            return flags == kDxtFlag3 || flags == kDxtFlag5 ? flags : uint32_t(kDxtFlag1);
        }

        uint32_t blockBytes(uint32_t flags)
        {
            return normalizedFlags(flags) == kDxtFlag1 ? 8u : 16u;
        }

        // 5:6:5 to B, G, R with the top bits repeated in the low ones.
        void unpack565(uint16_t value, uint8_t bgr[3])
        {
            const uint32_t r = (value >> 11) & 0x1Fu;
            const uint32_t g = (value >> 5) & 0x3Fu;
            const uint32_t b = value & 0x1Fu;
            bgr[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
            bgr[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
            bgr[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
        }

        // Writes colours and sets alpha 255, or 0 for DXT1's transparent entry.
        void decodeColourBlock(const uint8_t* block, bool isDxt1, uint8_t pixels[64])
        {
            const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
            const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
            uint8_t palette[4][4];
            unpack565(c0, palette[0]);
            unpack565(c1, palette[1]);
            palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
            const bool threeColours = isDxt1 && c0 <= c1;
            for (int ch = 0; ch < 3; ++ch)
            {
                const uint32_t a = palette[0][ch];
                const uint32_t b = palette[1][ch];
                if (threeColours)
                {
                    palette[2][ch] = static_cast<uint8_t>((a + b) / 2);
                    palette[3][ch] = 0;
                }
                else
                {
                    palette[2][ch] = static_cast<uint8_t>((2 * a + b) / 3);
                    palette[3][ch] = static_cast<uint8_t>((a + 2 * b) / 3);
                }
            }
            if (threeColours)
                palette[3][3] = 0;
            const uint32_t indices = uint32_t(block[4]) | (uint32_t(block[5]) << 8) | (uint32_t(block[6]) << 16) |
                                     (uint32_t(block[7]) << 24);
            for (uint32_t i = 0; i < 16; ++i)
                std::memcpy(pixels + i * 4, palette[(indices >> (2 * i)) & 3u], 4);
        }

        void decodeDxt3Alpha(const uint8_t* block, uint8_t pixels[64])
        {
            for (uint32_t i = 0; i < 16; ++i)
            {
                const uint32_t nibble = (block[i / 2] >> ((i & 1u) * 4)) & 0xFu;
                pixels[i * 4 + 3] = static_cast<uint8_t>(nibble * 17);
            }
        }

        void decodeDxt5Alpha(const uint8_t* block, uint8_t pixels[64])
        {
            const uint32_t a0 = block[0];
            const uint32_t a1 = block[1];
            uint8_t table[8];
            table[0] = static_cast<uint8_t>(a0);
            table[1] = static_cast<uint8_t>(a1);
            if (a0 > a1)
            {
                for (uint32_t i = 1; i <= 6; ++i)
                    table[i + 1] = static_cast<uint8_t>(((7 - i) * a0 + i * a1) / 7);
            }
            else
            {
                for (uint32_t i = 1; i <= 4; ++i)
                    table[i + 1] = static_cast<uint8_t>(((5 - i) * a0 + i * a1) / 5);
                table[6] = 0;
                table[7] = 255;
            }
            uint64_t bits = 0;
            for (uint32_t i = 0; i < 6; ++i)
                bits |= uint64_t(block[2 + i]) << (8 * i);
            for (uint32_t i = 0; i < 16; ++i)
                pixels[i * 4 + 3] = table[(bits >> (3 * i)) & 7u];
        }
    }

    size_t getDxtImageSize(uint32_t width, uint32_t height, uint32_t flags)
    {
        return size_t((uint64_t(width) + 3) / 4) * size_t((uint64_t(height) + 3) / 4) * blockBytes(flags);
    }

    void decodeDxtBlock(const uint8_t* block, uint32_t flags, uint8_t pixels[64])
    {
        switch (normalizedFlags(flags))
        {
            case kDxtFlag3:
                decodeColourBlock(block + 8, false, pixels);
                decodeDxt3Alpha(block, pixels);
                break;
            case kDxtFlag5:
                decodeColourBlock(block + 8, false, pixels);
                decodeDxt5Alpha(block, pixels);
                break;
            default: decodeColourBlock(block, true, pixels); break;
        }
    }

    bool decodeDxtImage(uint8_t* out, uint32_t width, uint32_t height, const uint8_t* blocks, size_t blocksSize,
                        uint32_t flags)
    {
        if (out == nullptr || blocks == nullptr || blocksSize < getDxtImageSize(width, height, flags))
            return false;
        const uint32_t step = blockBytes(flags);
        const uint32_t blocksX = (width + 3) / 4;
        const uint32_t blocksY = (height + 3) / 4;
        uint8_t pixels[64];
        for (uint32_t by = 0; by < blocksY; ++by)
        {
            for (uint32_t bx = 0; bx < blocksX; ++bx)
            {
                decodeDxtBlock(blocks, flags, pixels);
                blocks += step;
                // Texels past the image's right or bottom edge are dropped.
                const uint32_t columns = width - bx * 4 < 4 ? width - bx * 4 : 4;
                const uint32_t rows = height - by * 4 < 4 ? height - by * 4 : 4;
                for (uint32_t row = 0; row < rows; ++row)
                {
                    uint8_t* target = out + ((size_t(by) * 4 + row) * width + size_t(bx) * 4) * 4;
                    std::memcpy(target, pixels + row * 16, size_t(columns) * 4);
                }
            }
        }
        return true;
    }
}
