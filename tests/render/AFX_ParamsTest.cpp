#include "BinaryStream.h"
#include "render/AFXPostProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace TYG::test::afx_params_test
{
    namespace
    {
        // A binary stream built value by value, big-endian as the serializer writes it.
        struct Stream
        {
            std::vector<unsigned char> bytes;
            Stream& u32(uint32_t v)
            {
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.push_back(static_cast<unsigned char>(v >> shift));
                return *this;
            }
            Stream& f32(float f)
            {
                uint32_t v;
                std::memcpy(&v, &f, 4);
                return u32(v);
            }
            Stream& boolean(bool b) { return u32(b ? 1 : 0); }
        };

        Resource* fakeResource()
        {
            static int storage; // never dereferenced by these tests
            return reinterpret_cast<Resource*>(&storage);
        }

        // Writes the block, checks the exact stream, reads it into a fresh block and checks that
        // writing that gives the same stream again. The fade is never in the stream.
        template <class T>
        T expectStream(const char* name, T block, const Stream& expected)
        {
            SCOPED_TRACE(name);
            block.m_fade = 0.75f;
            EXPECT_EQ(Test::writeBinary(block, 0x80), expected.bytes);
            T read;
            EXPECT_TRUE(Test::readBinary(expected.bytes, read, 0x40));
            EXPECT_EQ(read.m_fade, 0.0f);
            EXPECT_EQ(Test::writeBinary(read, 0x80), expected.bytes);
            return read;
        }

        AFXPostProcess record(float weight)
        {
            AFXPostProcess p;
            p.m_blendWeight = weight;
            return p;
        }
    }

    TEST(AFX_ParamsTest, EveryBlockWritesUseThenItsParametersAndReadsThemBack)
    {
        AFX_BlurParam blur;
        blur.m_use = true;
        blur.m_pixelSize = 3.5f;
        blur.m_passCount = 6;
        expectStream("blur", blur, Stream().boolean(true).f32(3.5f).u32(6));

        AFX_GlowParam glow;
        glow.m_use = true;
        glow.m_factor = 2.0f;
        glow.m_pixelSize = 5;
        glow.m_passCount = 3;
        glow.m_useToneMap = true;
        glow.m_toneMapBias = 0.25f;
        glow.m_toneMapScale = 3.0f;
        expectStream("glow", glow, Stream().boolean(true).f32(2.0f).u32(5).u32(3).boolean(true).f32(0.25f).f32(3.0f));

        AFX_ColorSettingParam color;
        color.m_use = true;
        color.m_saturation = 0.5f;
        color.m_brightness = 0.125f;
        color.m_contrast = 1.5f;
        color.m_contrastOffset = -0.25f;
        color.m_color = Color(0.5f, 0.25f, 0.75f, 1.0f); // a, r, g, b; the stream holds b, g, r, a
        const AFX_ColorSettingParam colorRead = expectStream(
            "colour setting", color, Stream().boolean(true).f32(0.5f).f32(0.125f).f32(1.5f).f32(-0.25f).f32(1.0f).f32(0.75f).f32(0.25f).f32(0.5f));
        EXPECT_EQ(colorRead.m_color, color.m_color);

        AFX_RefractionParam refraction;
        refraction.m_use = true;
        expectStream("refraction", refraction, Stream().boolean(true));
        AFX_NegatifParam negatif;
        expectStream("negative", negatif, Stream().boolean(false));

        AFX_TileParam tile;
        tile.m_tileCount = 4.0f;
        expectStream("tile", tile, Stream().boolean(false).f32(4.0f));
        AFX_MosaicParam mosaic;
        mosaic.m_use = true;
        mosaic.m_pixelSize = 9.0f;
        expectStream("mosaic", mosaic, Stream().boolean(true).f32(9.0f));

        AFX_KaleiParam kalei;
        kalei.m_use = true;
        kalei.m_scale = 0.5f;
        kalei.m_point0 = Vec2d(0.1f, 0.2f);
        kalei.m_point1 = Vec2d(0.3f, 0.4f);
        kalei.m_point2 = Vec2d(0.5f, 0.6f);
        expectStream("kaleidoscope", kalei,
                     Stream().boolean(true).f32(0.5f).f32(0.1f).f32(0.2f).f32(0.3f).f32(0.4f).f32(0.5f).f32(0.6f));

        AFX_EyeFishParam eyeFish;
        eyeFish.m_use = true;
        eyeFish.m_amount = 3.0f;
        eyeFish.m_scale = 0.5f;
        expectStream("fish-eye", eyeFish, Stream().boolean(true).f32(3.0f).f32(0.5f));
        AFX_MirrorParam mirror;
        mirror.m_use = true;
        mirror.m_offsetX = -0.5f;
        mirror.m_offsetY = 0.25f;
        expectStream("mirror", mirror, Stream().boolean(true).f32(-0.5f).f32(0.25f));

        AFX_OldTVParam oldTV;
        oldTV.m_use = true;
        oldTV.m_amount1 = 0.1f;
        oldTV.m_option = true;
        oldTV.m_amount2 = 0.2f;
        oldTV.m_period = 3.0f;
        oldTV.m_amount3 = 0.3f;
        oldTV.m_texture = ResourceID(fakeResource());
        const AFX_OldTVParam oldTVRead =
            expectStream("old TV", oldTV, Stream().boolean(true).f32(0.1f).boolean(true).f32(0.2f).f32(3.0f).f32(0.3f));
        EXPECT_FALSE(oldTVRead.m_texture.isValid()) << "the texture handle is never in the stream";

        AFX_NoiseParam noise;
        noise.m_use = true;
        noise.m_amount = 0.75f;
        noise.m_scale = 2.0f;
        expectStream("noise", noise, Stream().boolean(true).f32(0.75f).f32(2.0f));

        // The radial block stores scale before amount; reading must put each back in its place.
        AFX_RadialParam radial;
        radial.m_use = true;
        radial.m_center = Vec2d(0.25f, 0.5f);
        radial.m_amount = 7.0f;
        radial.m_scale = 3.0f;
        const AFX_RadialParam radialRead =
            expectStream("radial", radial, Stream().boolean(true).f32(0.25f).f32(0.5f).f32(3.0f).f32(7.0f));
        EXPECT_EQ(radialRead.m_amount, 7.0f);
        EXPECT_EQ(radialRead.m_scale, 3.0f);
    }

    TEST(AFX_ParamsTest, BlockMergeAveragesByFadeAndSetsTheFadeEachBlockKeeps)
    {
        AFX_BlurParam blur;
        blur.m_use = true;
        blur.m_fade = 0.5f;
        blur.m_passCount = 8;
        blur.m_pixelSize = 2.0f;
        AFX_BlurParam blurIn = blur;
        blurIn.m_passCount = 1;
        blurIn.m_pixelSize = 6.0f;
        blur.merge(blurIn);
        EXPECT_EQ(blur.m_passCount, 4u) << "4.5 truncates toward zero";
        EXPECT_EQ(blur.m_pixelSize, 4.0f);
        EXPECT_EQ(blur.m_fade, 1.0f);

        // The fade each kind of block keeps: the larger for the fish-eye, the mean without
        // parameters, 1 for the rest.
        const auto fadeAfter = [](auto block, float self, float in) {
            block.m_use = true;
            block.m_fade = self;
            auto incoming = block;
            incoming.m_fade = in;
            block.merge(incoming);
            return block.m_fade;
        };
        EXPECT_EQ(fadeAfter(AFX_EyeFishParam(), 0.3f, 0.8f), 0.8f);
        EXPECT_FLOAT_EQ(fadeAfter(AFX_NegatifParam(), 0.2f, 0.6f), 0.4f);
        EXPECT_FLOAT_EQ(fadeAfter(AFX_RefractionParam(), 0.2f, 0.6f), 0.4f);
        EXPECT_EQ(fadeAfter(AFX_MirrorParam(), 0.2f, 0.6f), 1.0f);

        // The accumulated switch decides: with it off only pixel size and pass count blend.
        AFX_GlowParam glow;
        glow.m_use = true;
        glow.m_fade = 1.0f;
        glow.m_factor = 2.0f;
        AFX_GlowParam glowIn = glow;
        glowIn.m_factor = 5.0f;
        glowIn.m_pixelSize = 16;
        glowIn.m_passCount = 3;
        glowIn.m_useToneMap = true;
        glowIn.m_toneMapBias = 1.0f;
        glowIn.m_toneMapScale = 3.0f;
        glow.merge(glowIn);
        EXPECT_EQ(glow.m_pixelSize, 12u);
        EXPECT_EQ(glow.m_passCount, 2u);
        EXPECT_EQ(glow.m_toneMapBias, 0.0f);
        EXPECT_EQ(glow.m_toneMapScale, 1.0f);
        EXPECT_FALSE(glow.m_useToneMap);
        EXPECT_EQ(glow.m_factor, 2.0f);
        glow.m_useToneMap = true;
        glow.merge(glowIn);
        EXPECT_EQ(glow.m_toneMapBias, 0.5f);
        EXPECT_EQ(glow.m_toneMapScale, 2.0f);

        AFX_ColorSettingParam color;
        color.m_use = true;
        color.m_fade = 3.0f;
        color.m_color = Color(1.0f, 0.0f, 0.0f, 0.0f);
        AFX_ColorSettingParam colorIn = color;
        colorIn.m_fade = 1.0f;
        colorIn.m_color = Color(0.0f, 1.0f, 1.0f, 1.0f);
        color.merge(colorIn);
        EXPECT_EQ(color.m_color, Color(0.75f, 0.25f, 0.25f, 0.25f));

        // Either block off: nothing changes.
        AFX_TileParam tile;
        tile.m_fade = 0.5f;
        AFX_TileParam tileIn;
        tileIn.m_use = true;
        tileIn.m_fade = 0.5f;
        tileIn.m_tileCount = 10.0f;
        tile.merge(tileIn);
        EXPECT_EQ(tile.m_tileCount, 2.0f);
        EXPECT_EQ(tile.m_fade, 0.5f);

        // Two blocks that weigh nothing keep their values instead of turning into NaN.
        AFX_MosaicParam mosaic;
        mosaic.m_use = true;
        AFX_MosaicParam mosaicIn = mosaic;
        mosaicIn.m_pixelSize = 6.0f;
        mosaic.merge(mosaicIn);
        EXPECT_EQ(mosaic.m_pixelSize, 2.0f);
    }

    TEST(AFX_ParamsTest, RemovingTheColourFadeMovesEachValueFromItsNeutralOne)
    {
        AFX_ColorSettingParam c;
        c.m_fade = 0.25f;
        c.m_saturation = 0.0f;
        c.m_contrast = 3.0f;
        c.m_brightness = 0.5f;
        c.m_contrastOffset = -1.0f;
        c.m_color = Color(0.0f, 0.0f, 0.5f, 1.0f); // a, r, g, b
        c.removeFade();
        EXPECT_EQ(c.m_saturation, 0.75f);
        EXPECT_EQ(c.m_contrast, 1.5f);
        EXPECT_EQ(c.m_brightness, 0.125f);
        EXPECT_EQ(c.m_contrastOffset, -0.25f);
        EXPECT_EQ(c.m_color, Color(0.75f, 0.75f, 0.875f, 1.0f));
        EXPECT_EQ(c.m_fade, 1.0f);
    }

    TEST(AFX_ParamsTest, RecordMergeWeighsEachRecordAndAveragesAgainstTheEarlierBlendNotTheirSum)
    {
        AFXPostProcess acc;
        AFXPostProcess first = record(0.5f);
        first.m_tile.m_use = true;
        first.m_tile.m_tileCount = 2.0f;
        first.m_negatif.m_use = true;
        acc.merge(first);
        EXPECT_EQ(acc.m_tile.m_fade, 0.5f);
        EXPECT_EQ(acc.m_negatif.m_fade, 0.5f);
        EXPECT_EQ(acc.m_blendWeight, 0.25f);
        EXPECT_TRUE(acc.isActive());

        AFXPostProcess second = record(0.5f);
        second.m_tile.m_use = true;
        second.m_tile.m_tileCount = 4.0f;
        acc.merge(second);
        EXPECT_EQ(second.m_tile.m_fade, 0.5f) << "the incoming block carries the record's weight";
        EXPECT_EQ(acc.m_tile.m_tileCount, 3.0f);
        EXPECT_EQ(acc.m_tile.m_fade, 1.0f);
        EXPECT_EQ(acc.m_blendWeight, 0.375f);

        AFXPostProcess third = record(0.25f);
        third.m_tile.m_use = true;
        third.m_tile.m_tileCount = 8.0f;
        acc.merge(third);
        EXPECT_EQ(acc.m_tile.m_tileCount, 4.0f) << "(3 x 1 + 8 x 0.25) / 1.25";

        // No weight: neither side changes.
        for (float weight : {0.0f, -1.0f})
        {
            const AFXPostProcess before = acc;
            AFXPostProcess none = record(weight);
            none.m_tile.m_use = true;
            none.m_tile.m_tileCount = 100.0f;
            acc.merge(none);
            EXPECT_EQ(acc.m_tile.m_tileCount, before.m_tile.m_tileCount) << weight;
            EXPECT_EQ(acc.m_blendWeight, before.m_blendWeight) << weight;
            EXPECT_EQ(none.m_tile.m_fade, 0.0f) << weight;
        }
    }

    TEST(AFX_ParamsTest, ACopiedBlockKeepsTheFieldsABlendedMergeLeavesAlone)
    {
        AFXPostProcess in = record(0.5f);
        in.m_kalei.m_use = true;
        in.m_kalei.m_point1 = Vec2d(0.25f, 0.75f);
        in.m_oldTV.m_use = true;
        in.m_oldTV.m_option = true;
        in.m_oldTV.m_texture = ResourceID(fakeResource());
        in.m_glow.m_use = true;
        in.m_glow.m_factor = 4.0f;

        AFXPostProcess acc;
        acc.merge(in);
        EXPECT_EQ(acc.m_kalei.m_point1, Vec2d(0.25f, 0.75f));
        EXPECT_TRUE(acc.m_oldTV.m_option);
        EXPECT_EQ(acc.m_oldTV.m_texture.getResource(), fakeResource());
        EXPECT_EQ(acc.m_glow.m_factor, 4.0f);

        AFXPostProcess other = record(1.0f);
        other.m_kalei.m_use = true;
        other.m_oldTV.m_use = true;
        other.m_glow.m_use = true;
        acc.merge(other);
        EXPECT_EQ(acc.m_kalei.m_point1, Vec2d(0.25f, 0.75f));
        EXPECT_TRUE(acc.m_oldTV.m_option);
        EXPECT_EQ(acc.m_oldTV.m_texture.getResource(), fakeResource());
        EXPECT_EQ(acc.m_glow.m_factor, 4.0f);
    }

    TEST(AFX_ParamsTest, ARecordIsActiveWithANonZeroWeightAndABlockInUse)
    {
        struct Case
        {
            float weight;
            bool anyBlock;
            bool active;
        };
        for (const Case& c : {Case{1.0f, true, true}, Case{-1.0f, true, true}, Case{0.0f, true, false}, Case{1.0f, false, false}})
        {
            AFXPostProcess p = record(c.weight);
            p.m_radial.m_use = c.anyBlock;
            EXPECT_EQ(p.isActive(), c.active) << c.weight << " " << c.anyBlock;
        }
    }
}
