#include "render/gles2/DDSImage.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        // DDS headers are little-endian.
        uint32_t readU32(const uint8_t* bytes)
        {
            return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                   (uint32_t(bytes[3]) << 24);
        }

        uint32_t ceilTo(uint32_t value, uint32_t step)
        {
            return (value + step - 1) / step * step;
        }
    }

    uint32_t GetLog2(uint32_t value)
    {
        uint32_t result = 0;
        while (value > 1)
        {
            value >>= 1;
            ++result;
        }
        return result;
    }

    MipLevelSize getMipLevelSize(uint32_t format, uint32_t width, uint32_t height, uint32_t level)
    {
        const uint32_t w = level < 32 && (width >> level) > 1 ? width >> level : 1;
        const uint32_t h = level < 32 && (height >> level) > 1 ? height >> level : 1;
        MipLevelSize result;
        switch (format)
        {
            case 1: result = {w * h * 4, w * 4}; break;
            case 2: result = {ceilTo(w, 4) * ceilTo(h, 4) / 2, ceilTo(w, 4) * 2}; break;
            case 3:
            case 4: result = {ceilTo(w, 4) * ceilTo(h, 4), ceilTo(w, 4) * 4}; break;
            case 13: result = {w * h * 2, w * 2}; break;
            case 21: result = {ceilTo(w, 8) * ceilTo(h, 8) / 2, ceilTo(w, 8) * 4}; break;
            default: result = {w * h, w}; break;
        }
        return result;
    }

    uint64_t getMipChainSize(uint32_t format, uint32_t width, uint32_t height, uint32_t levels)
    {
        // Keeps every level size well inside 32 bits.
        if (width > DDSImage::kMaxSide || height > DDSImage::kMaxSide)
            return 0;
        uint64_t total = 0;
        for (uint32_t level = 0; level < levels; ++level)
            total += getMipLevelSize(format, width, height, level).size;
        return total;
    }

    uint32_t getTextureFormatFromFourCC(const uint8_t code[4])
    {
        if (std::memcmp(code, "DXT1", 4) == 0)
            return 2;
        if (std::memcmp(code, "DXT2", 4) == 0 || std::memcmp(code, "DXT3", 4) == 0)
            return 3;
        if (std::memcmp(code, "DXT4", 4) == 0 || std::memcmp(code, "DXT5", 4) == 0)
            return 4;
        if (std::memcmp(code, "PVR4", 4) == 0)
            return 21;
        return 1;
    }

    bool DDSImage::read(const uint8_t* image, size_t size)
    {
        if (image == nullptr || size < kHeaderSize)
            return false;
        height = readU32(image + 12);
        width = readU32(image + 16);
        mipCount = readU32(image + 28);
        format = getTextureFormatFromFourCC(image + 84);
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
            return false;
        const uint32_t fullChain = GetLog2(width > height ? width : height) + 1;
        // PVRTC always carries the whole chain, whatever the header says.
        if (format == 21)
            mipCount = fullChain;
        if (getLevelCount() > fullChain)
            return false;
        return getMipChainSize(format, width, height, getLevelCount()) <= size - kHeaderSize;
    }
}
