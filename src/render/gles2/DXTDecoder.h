#pragma once

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// Flags of decodeDxtImage; any other value decodes as DXT1.
    enum DxtFlags : uint32_t
    {
        kDxtFlag1 = 1,
        kDxtFlag3 = 2,
        kDxtFlag5 = 4,
    };

    /// Bytes of one level's 4 x 4 blocks.
    size_t getDxtImageSize(uint32_t width, uint32_t height, uint32_t flags);

    /// Decodes one level of width x height texels into out (width x height x 4 bytes, B, G, R, A).
    /// False, writing nothing, when blocksSize is below getDxtImageSize.
    bool decodeDxtImage(uint8_t* out, uint32_t width, uint32_t height, const uint8_t* blocks, size_t blocksSize,
                        uint32_t flags);

    /// One 4 x 4 block into 16 pixels of B, G, R, A, rows top first.
    void decodeDxtBlock(const uint8_t* block, uint32_t flags, uint8_t pixels[64]);
}
