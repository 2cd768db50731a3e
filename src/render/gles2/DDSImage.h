#pragma once

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// Bytes of one mip level and of one of its rows.
    struct MipLevelSize
    {
        uint32_t size = 0;
        uint32_t pitch = 0;
    };

    /// floor(log2 value); 0 for 0.
    uint32_t GetLog2(uint32_t value);
    /// By texture format code; the level's sides are max(side >> level, 1).
    MipLevelSize getMipLevelSize(uint32_t format, uint32_t width, uint32_t height, uint32_t level);
    /// Sum of the sizes of levels 0 to levels - 1; 0 when a side is out of range.
    uint64_t getMipChainSize(uint32_t format, uint32_t width, uint32_t height, uint32_t levels);

    /// What the engine reads of a DDS image: its 128-byte header, then the levels from the largest.
    struct DDSImage
    {
        static constexpr uint32_t kHeaderSize = 128;
        // The cooked header stores 16-bit sides; GL devices of this class stop far below.
        static constexpr uint32_t kMaxSide = 16384;

        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t mipCount = 0; // as the header says (PVRTC: the full chain); 0 means one level
        uint32_t format = 0;   // texture format code from the four-character code

        /// Levels that the data holds and GL receives.
        uint32_t getLevelCount() const { return mipCount > 1 ? mipCount : 1; }

        /// Reads and checks the header: sides 1 to kMaxSide, no more levels than the sides halve into,
        /// and every level's bytes present. False for anything else.
        bool read(const uint8_t* image, size_t size);
    };

    /// 1 for any code not listed (32-bit B, G, R, A), 2 to 4 for DXT, 21 for "PVR4".
    uint32_t getTextureFormatFromFourCC(const uint8_t code[4]);
}
