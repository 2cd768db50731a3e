#include "GLTestContext.h"
#include "LoadedTextures.h"
#include "TestShaderGroup.h"

#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

// Pixels of the immediate primitives that draw with the caller's shader group, through the
// sample group with its TEXTURE define, on a 64 x 64 screen. The sample group takes its matrix
// rows as they are (no row-vector product), so these draws keep identity matrices and place
// the quads in clip space.
namespace TYG::test::gles2primitivepixels
{
    using Bytes = std::vector<uint8_t>;
    constexpr int kScreen = 64;

    class GLES2PrimitivePixelsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            makeScreen(kScreen, kScreen);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->setResolution(kScreen, kScreen, false);
            m_adapter->detectTextureSupport();
            m_group = TestShaderGroup::makeCurrent(*m_adapter);
            ASSERT_NE(m_group, 0xFF);
            m_adapter->setShaderGroup(m_group, 0, 0, 1, 1); // TEXTURE
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->setViewportRect(0, 0, kScreen, kScreen);
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
            m_context.getStateCache().setAlphaBlend(0); // opaque: the texels land as they are
        }

        void TearDown() override
        {
            m_textures.reset();
            m_adapter.reset();
            GLTest::TearDown();
        }

        // The texture over a size x size square whose lower-left pixel is (x, y), GL's y upwards,
        // one texel per pixel: every pixel centre is a texel centre, whatever the filter.
        void drawTexel(const Texture* texture, int x, int y, int size)
        {
            m_adapter->SetTexture(0, texture, false);
            constexpr float kPixel = 2.0f / kScreen;
            m_adapter->drawScreenQuadC(m_context, -1.0f + float(x) * kPixel, -1.0f + float(y) * kPixel, float(size) * kPixel,
                                       float(size) * kPixel, 0.0f, 0xFFFFFFFFu, 0.0f, false);
        }

        static Bytes readRgba(int x, int y, int width, int height)
        {
            Bytes rgba(size_t(width) * size_t(height) * 4);
            glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            return rgba;
        }

        RenderPassContext m_pass;
        PrimitiveContext m_primitive{&m_pass};
        DrawCallContext m_context{&m_primitive};
        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<LoadedTextures> m_textures;
        uint8_t m_group = 0xFF;
    };

    TEST_F(GLES2PrimitivePixelsTest, BgraTextureLandsTexelForTexelWithRowZeroAtTheQuadsBottom)
    {
        const Bytes bgra = TYG::Test::makeBgraLevels(4, 4, 1);
        const Texture* texture = m_textures->loadBgra("t/bgra.tex", 4, 4, bgra);
        ASSERT_NE(texture, nullptr);
        drawTexel(texture, 8, 20, 4);
        const Bytes drawn = readRgba(8, 20, 4, 4);
        for (size_t texel = 0; texel < 16; ++texel)
        {
            const std::array<uint8_t, 4> expected = {bgra[texel * 4 + 2], bgra[texel * 4 + 1], bgra[texel * 4],
                                                     bgra[texel * 4 + 3]};
            for (size_t c = 0; c < 4; ++c)
                EXPECT_EQ(drawn[texel * 4 + c], expected[c]) << "texel " << texel << " channel " << c;
        }
        EXPECT_EQ(pixel(7, 20)[3], 0) << "nothing left of the quad";
        EXPECT_EQ(pixel(8, 24)[3], 0) << "nothing above it";
    }

    TEST_F(GLES2PrimitivePixelsTest, DxtThroughS3TCAndThroughTheCpuDecodeAgree)
    {
        if (!m_adapter->hasS3TC())
            GTEST_SKIP() << "this GL has no S3TC";
        // Four blocks of 8 x 8 texels; varied bytes use every index, both colour modes and, for
        // DXT5, both alpha modes.
        struct Format
        {
            const char* fourCC;
            size_t blockBytes;
        };
        const Format formats[] = {{"DXT1", 8}, {"DXT3", 16}, {"DXT5", 16}};
        int x = 0;
        for (const Format& format : formats)
        {
            SCOPED_TRACE(format.fourCC);
            Bytes blocks(format.blockBytes * 4);
            uint32_t seed = 0x2545F491u;
            for (uint8_t& byte : blocks)
            {
                seed = seed * 1664525u + 1013904223u;
                byte = static_cast<uint8_t>(seed >> 24);
            }
            const Bytes cooked = TYG::Test::makeCookedTexture(TYG::Test::CookedTextureFields{},
                                                         TYG::Test::makeDdsImage(8, 8, 1, format.fourCC, blocks));
            m_adapter->setForceDxtDecode(false);
            const Texture* compressed = m_textures->load(std::string("t/s3tc_") + format.fourCC, cooked);
            m_adapter->setForceDxtDecode(true);
            const Texture* decoded = m_textures->load(std::string("t/cpu_") + format.fourCC, cooked);
            ASSERT_NE(compressed, nullptr);
            ASSERT_NE(decoded, nullptr);
            ASSERT_NE(compressed->getPixelFormat(), decoded->getPixelFormat()) << "one of each road";

            drawTexel(compressed, x, 0, 8);
            drawTexel(decoded, x, 16, 8);
            const Bytes a = readRgba(x, 0, 8, 8);
            const Bytes b = readRgba(x, 16, 8, 8);
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_LE(std::abs(int(a[i]) - int(b[i])), 2) << "texel " << i / 4 << " channel " << i % 4;
            x += 16;
        }
    }
}
