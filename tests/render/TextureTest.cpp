#include "render/Texture.h"

#include "CookedTextureWriter.h"
#include "render/RenderTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::texture
{
    TEST(Texture, StartsWithItsDefaultsAndKeepsAFiniteRatio)
    {
        Texture texture(Path("a/b.tga"));
        EXPECT_EQ(texture.getPlatformTexture(), nullptr);
        EXPECT_EQ(texture.getPixelFormat(), 1u);
        EXPECT_EQ(texture.getMipCount(), 0u);
        EXPECT_FLOAT_EQ(texture.getOpaqueRatio(), 0.5f);
        EXPECT_FLOAT_EQ(texture.getSecondRatio(), 0.25f);
        EXPECT_EQ(texture.getChannelWord(), 0x00010203u);
        EXPECT_EQ(texture.getUVAtlas(), nullptr);

        struct Case
        {
            uint32_t x, y;
            float ratio;
        };
        const Case cases[] = {{1024, 512, 2.0f}, {0, 512, 1.0f}, {300, 0, 1.0f}, {300, 600, 0.5f}, {300, 0, 0.5f}};
        for (const Case& c : cases)
        {
            texture.setSize(c.x, c.y);
            EXPECT_FLOAT_EQ(texture.getRatioXY(), c.ratio) << c.x << "x" << c.y << ": a zero height keeps the ratio";
        }
    }

    TEST(Texture, CookedHeaderReadsBigEndianAndAppliesItsRatios)
    {
        TYG::DataKit::CookedTextureFields fields;
        fields.width = 256;
        fields.height = 256;
        fields.opaquePixelCount = 16384;
        fields.secondPixelCount = 65536;
        fields.dataOffset = 0x01020304;
        fields.uvAddressModeX = 1;
        fields.uvAddressModeY = 2;
        fields.platformFlags = 2;
        fields.channelWord = 0x11223344;
        const std::vector<uint8_t> bytes = TYG::DataKit::makeCookedTexture(fields, {});

        TextureCookedHeader header;
        EXPECT_FALSE(header.read(bytes.data(), TextureCookedHeader::kSize - 1));
        ASSERT_TRUE(header.read(bytes.data(), TextureCookedHeader::kSize));
        EXPECT_TRUE(header.hasValidMagic());
        EXPECT_EQ(header.m_dataOffset, 0x01020304u);
        EXPECT_EQ(header.getNbPixel(), 65536u);

        Texture texture(Path("a/c.tga"));
        texture.applyCookedHeader(header);
        EXPECT_FLOAT_EQ(texture.getOpaqueRatio(), 0.25f);
        EXPECT_FLOAT_EQ(texture.getSecondRatio(), 1.0f);
        EXPECT_EQ(texture.getUVAddressModeX(), 1);
        EXPECT_EQ(texture.getUVAddressModeY(), 2);
        EXPECT_EQ(texture.getPlatformFlags(), 2);
        EXPECT_EQ(texture.getChannelWord(), 0x11223344u);

        // No pixel: the ratios stay.
        Texture empty(Path("a/d.tga"));
        header.m_depth = 0;
        empty.applyCookedHeader(header);
        EXPECT_FLOAT_EQ(empty.getOpaqueRatio(), 0.5f);
        EXPECT_FLOAT_EQ(empty.getSecondRatio(), 0.25f);

        // The magic is compared on the raw bytes.
        for (const char* magic : {"TEX\1", "XET", "tex"})
        {
            fields.magic = magic;
            const std::vector<uint8_t> bad = TYG::DataKit::makeCookedTexture(fields, {});
            ASSERT_TRUE(header.read(bad.data(), bad.size()));
            EXPECT_FALSE(header.hasValidMagic()) << magic;
        }
    }

    TEST(Texture, ALoadedTextureLoadsWithoutReadingAndRenderTargetsAreTextures)
    {
        Texture texture(Path("nowhere/none.tga"));
        EXPECT_FALSE(texture.tryLoadFile()) << "no file manager, no file";
        texture.setPhysicallyLoaded(true);
        EXPECT_TRUE(texture.tryLoadFile());

        RenderTargetDesc desc;
        desc.m_width = 64;
        desc.m_height = 32;
        RenderTarget* target = new RenderTarget(desc);
        EXPECT_TRUE(target->IsClassCRC(Texture::GetClassCRCStatic()));
        EXPECT_STREQ(target->GetObjectClassName(), "Texture");
        RenderTarget::release(target);
    }
}
