#include "render/gles2/DXTDecoder.h"

#include "render/gles2/DDSImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::dxt_decoder
{
    using Bytes = std::vector<uint8_t>;

    Bytes decodeBlock(const Bytes& block, uint32_t flags)
    {
        Bytes pixels(64, 0xEE);
        decodeDxtBlock(block.data(), flags, pixels.data());
        return pixels;
    }

    Bytes pixelAt(const Bytes& pixels, size_t index)
    {
        return Bytes(pixels.begin() + long(index * 4), pixels.begin() + long(index * 4 + 4));
    }

    TEST(DXTDecoder, ColourBlocksFollowTheFourAndThreeColourForms)
    {
        // c0 = pure red 0xF800, c1 = pure blue 0x001F; indices 0, 1, 2, 3 on the first row.
        const Bytes fourColour = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
        const Bytes pixels = decodeBlock(fourColour, kDxtFlag1);
        struct Case
        {
            size_t texel;
            Bytes bgra;
        };
        const Case cases[] = {
            {0, {0, 0, 255, 255}},
            {1, {255, 0, 0, 255}},
            {2, {85, 0, 170, 255}}, // (2 c0 + c1) / 3
            {3, {170, 0, 85, 255}},
            {4, {0, 0, 255, 255}}, // second row: index 0
        };
        for (const Case& c : cases)
            EXPECT_EQ(pixelAt(pixels, c.texel), c.bgra) << c.texel;

        // c0 <= c1 in DXT1: the midpoint, and index 3 is four zero bytes.
        const Bytes threeColour = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
        const Bytes three = decodeBlock(threeColour, kDxtFlag1);
        EXPECT_EQ(pixelAt(three, 2), (Bytes{127, 0, 127, 255}));
        EXPECT_EQ(pixelAt(three, 3), (Bytes{0, 0, 0, 0}));
        const Bytes equal = decodeBlock({0x34, 0x12, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}, kDxtFlag1);
        EXPECT_EQ(pixelAt(equal, 15), (Bytes{0, 0, 0, 0}));

        // The same colour block inside DXT3 keeps the four-colour form whatever the end points.
        Bytes dxt3(8, 0xFF);
        dxt3.insert(dxt3.end(), threeColour.begin(), threeColour.end());
        const Bytes four = decodeBlock(dxt3, kDxtFlag3);
        EXPECT_EQ(pixelAt(four, 3), (Bytes{85, 0, 170, 255}));

        // 5 and 6 bits expand with their top bits repeated: 0x0841 is (1, 2, 1).
        const Bytes small = decodeBlock({0x41, 0x08, 0x41, 0x08, 0, 0, 0, 0}, kDxtFlag1);
        EXPECT_EQ(pixelAt(small, 0), (Bytes{8, 8, 8, 255}));
    }

    TEST(DXTDecoder, AlphaOfDxt3AndDxt5)
    {
        // DXT3: texel 0 nibble 15, texel 1 nibble 1, then 0.
        Bytes dxt3 = {0x1F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
        const Bytes three = decodeBlock(dxt3, kDxtFlag3);
        EXPECT_EQ(three[3], 255);
        EXPECT_EQ(three[7], 17);
        EXPECT_EQ(three[11], 0);

        // DXT5 index i of texel i for i = 0..7: 3-bit indices packed little-endian.
        auto dxt5 = [](uint8_t a0, uint8_t a1) {
            uint64_t bits = 0;
            for (uint64_t i = 0; i < 8; ++i)
                bits |= i << (3 * i);
            Bytes block = {a0, a1};
            for (int i = 0; i < 6; ++i)
                block.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            block.insert(block.end(), 8, 0);
            return block;
        };
        struct Case
        {
            uint8_t a0, a1;
            uint8_t alphas[8];
        };
        const Case cases[] = {
            {255, 0, {255, 0, 218, 182, 145, 109, 72, 36}}, // eight-value table
            {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},  // six values, then 0 and 255
            {10, 10, {10, 10, 10, 10, 10, 10, 0, 255}},
        };
        for (const Case& c : cases)
        {
            const Bytes pixels = decodeBlock(dxt5(c.a0, c.a1), kDxtFlag5);
            for (size_t i = 0; i < 8; ++i)
                EXPECT_EQ(pixels[i * 4 + 3], c.alphas[i]) << int(c.a0) << "/" << int(c.a1) << " index " << i;
        }
    }

    TEST(DXTDecoder, ImagesCropPartialBlocksAndRefuseShortData)
    {
        // A 2 x 2 image reads one block and writes only its top-left texels.
        const Bytes block = {0x00, 0xF8, 0x1F, 0x00, 0b01000100, 0b11111111, 0, 0};
        Bytes out(2 * 2 * 4 + 4, 0xAB);
        ASSERT_TRUE(decodeDxtImage(out.data(), 2, 2, block.data(), block.size(), 99 /* read as DXT1 */));
        EXPECT_EQ(pixelAt(out, 0), (Bytes{0, 0, 255, 255}));
        EXPECT_EQ(pixelAt(out, 1), (Bytes{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(out, 2), (Bytes{170, 0, 85, 255})) << "second row, index 3";
        EXPECT_EQ(pixelAt(out, 4), (Bytes{0xAB, 0xAB, 0xAB, 0xAB})) << "nothing past the image";

        // 6 x 5 texels: 2 x 2 blocks, placed by block row and column.
        Bytes blocks(4 * 16, 0);
        for (uint8_t b = 0; b < 4; ++b)
        {
            blocks[b * 16 + 0] = static_cast<uint8_t>(b * 60); // alpha0; all indices 0
            blocks[b * 16 + 1] = 0;
        }
        Bytes image(6 * 5 * 4, 0);
        ASSERT_TRUE(decodeDxtImage(image.data(), 6, 5, blocks.data(), blocks.size(), kDxtFlag5));
        EXPECT_EQ(image[(0 * 6 + 5) * 4 + 3], 60) << "top right: block 1";
        EXPECT_EQ(image[(4 * 6 + 0) * 4 + 3], 120) << "bottom left: block 2";
        EXPECT_EQ(image[(4 * 6 + 5) * 4 + 3], 180) << "bottom right: block 3";

        EXPECT_EQ(getDxtImageSize(6, 5, kDxtFlag5), 64u);
        EXPECT_FALSE(decodeDxtImage(image.data(), 6, 5, blocks.data(), 63, kDxtFlag5));
        EXPECT_FALSE(decodeDxtImage(image.data(), 6, 5, blocks.data(), 31, kDxtFlag1));
    }

    TEST(DDSImage, MipLevelSizesFollowTheFormatRule)
    {
        struct Case
        {
            uint32_t format, width, height, level, size, pitch;
        };
        const Case cases[] = {
            {1, 16, 8, 0, 512, 64},  {1, 16, 8, 4, 4, 4},    {2, 16, 8, 0, 64, 32}, {2, 1, 1, 0, 8, 8},
            {3, 6, 5, 0, 64, 32},    {4, 16, 8, 3, 16, 16},  {13, 3, 3, 0, 18, 6},  {21, 8, 8, 0, 32, 32},
            {21, 512, 256, 9, 32, 32}, {12, 5, 3, 0, 15, 5}, {1, 16, 8, 40, 4, 4},
        };
        for (const Case& c : cases)
        {
            const MipLevelSize size = getMipLevelSize(c.format, c.width, c.height, c.level);
            EXPECT_EQ(size.size, c.size) << c.format << " " << c.width << "x" << c.height << " level " << c.level;
            EXPECT_EQ(size.pitch, c.pitch) << c.format << " " << c.width << "x" << c.height << " level " << c.level;
        }
        EXPECT_EQ(GetLog2(0), 0u);
        EXPECT_EQ(GetLog2(1), 0u);
        EXPECT_EQ(GetLog2(512), 9u);
        EXPECT_EQ(GetLog2(1023), 9u);
    }
}
