#include "CoreShaderPacks.h"
#include "GLTestContext.h"
#include "LoadedTextures.h"

#include "core/math/Color.h"
#include "files/resource/ResourceID.h"
#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

// Pixels of the primitives that choose the default shader group themselves, drawn with the
// engine's own packs: textures through the 2D quad, its flip and turn, the view frame and the
// buffer copy.
namespace TYG::test::gles2defaultgrouppixels
{
    using Rgba = std::array<uint8_t, 4>;

    ::testing::AssertionResult looksLike(const Rgba& actual, const Rgba& expected)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(actual[c]) - int(expected[c])) > 2)
                return ::testing::AssertionFailure() << int(actual[0]) << " " << int(actual[1]) << " " << int(actual[2])
                                                     << " instead of " << int(expected[0]) << " " << int(expected[1])
                                                     << " " << int(expected[2]);
        return ::testing::AssertionSuccess();
    }

    constexpr Rgba kBackground{0, 0, 64, 255};
    constexpr Rgba kOrange{255, 128, 0, 255};

    class GLES2DefaultGroupPixelsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
                GTEST_SKIP() << "the build packs no default shader group yet";
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->detectTextureSupport();
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*m_files, TYG_SHADER_PACK_DIR);
            ASSERT_TRUE(m_adapter->loadCoreShaders());
            ASSERT_NE(m_adapter->getCoreShaderTable().m_renderPCTGroup, 0xFF);
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
        }

        void TearDown() override
        {
            m_textures.reset();
            m_adapter.reset();
            m_files.reset();
            GLTest::TearDown();
        }

        // The window's frame buffer, cleared, with the adapter drawing into it at the window's size.
        void open(uint32_t windowWidth, uint32_t windowHeight, uint32_t screenWidth, uint32_t screenHeight)
        {
            makeScreen(windowWidth, windowHeight);
            m_adapter->setResolution(windowWidth, windowHeight, false);
            m_adapter->forceScreenSize(screenWidth, screenHeight);
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->setViewportRect(0, 0, int32_t(windowWidth), int32_t(windowHeight));
            glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            m_adapter->setDefaultGFXPrimitiveParam();
            // Alpha-blended default-group draws are skipped under a transparent global colour.
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        }

        // Top-down pixel of the window.
        Rgba at(uint32_t x, uint32_t yDown) const { return pixel(int(x), int(m_adapter->getWindowHeight() - 1 - yDown)); }

        RenderPassContext m_pass;
        PrimitiveContext m_primitive{&m_pass};
        DrawCallContext m_context{&m_primitive};
        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        std::unique_ptr<LoadedTextures> m_textures;
    };

    TEST_F(GLES2DefaultGroupPixelsTest, BgraTextureLandsTexelForTexelWithRowZeroOnTop)
    {
        open(64, 64, 64, 64);
        // Opaque texels: the quad blends with the background by alpha.
        std::vector<uint8_t> bgra = TYG::DataKit::makeBgraLevels(4, 4, 1);
        for (size_t i = 3; i < bgra.size(); i += 4)
            bgra[i] = 255;
        const Texture* texture = m_textures->loadBgra("t/bgra.tex", 4, 4, bgra);
        ASSERT_NE(texture, nullptr);
        m_adapter->init2DRender();
        // One texel per pixel: every pixel centre is a texel centre, whatever the filter.
        m_adapter->drawQuad2D(m_context, 8, 20, 4, 4, 0, 0, Vec2d(0, 0), 0xFFFFFFFFu, texture, nullptr, nullptr);
        m_adapter->end2DRender();
        for (uint32_t texel = 0; texel < 16; ++texel)
        {
            const uint32_t x = texel % 4;
            const uint32_t y = texel / 4;
            const Rgba drawn = at(8 + x, 20 + y);
            EXPECT_EQ(drawn[0], bgra[texel * 4 + 2]) << "texel " << texel;
            EXPECT_EQ(drawn[1], bgra[texel * 4 + 1]) << "texel " << texel;
            EXPECT_EQ(drawn[2], bgra[texel * 4]) << "texel " << texel;
        }
        EXPECT_TRUE(looksLike(at(7, 20), kBackground)) << "nothing left of the quad";
        EXPECT_TRUE(looksLike(at(8, 19), kBackground)) << "nothing above it";
    }

    TEST_F(GLES2DefaultGroupPixelsTest, DxtThroughS3TCAndThroughTheCpuDecodeAgree)
    {
        open(64, 64, 64, 64);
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
        m_adapter->init2DRender();
        uint32_t x = 0;
        for (const Format& format : formats)
        {
            SCOPED_TRACE(format.fourCC);
            std::vector<uint8_t> blocks(format.blockBytes * 4);
            uint32_t seed = 0x2545F491u;
            for (uint8_t& byte : blocks)
            {
                seed = seed * 1664525u + 1013904223u;
                byte = static_cast<uint8_t>(seed >> 24);
            }
            const std::vector<uint8_t> cooked = TYG::DataKit::makeCookedTexture(
                TYG::DataKit::CookedTextureFields{}, TYG::DataKit::makeDdsImage(8, 8, 1, format.fourCC, blocks));
            m_adapter->setForceDxtDecode(false);
            const Texture* compressed = m_textures->load(std::string("t/s3tc_") + format.fourCC, cooked);
            m_adapter->setForceDxtDecode(true);
            const Texture* decoded = m_textures->load(std::string("t/cpu_") + format.fourCC, cooked);
            ASSERT_NE(compressed, nullptr);
            ASSERT_NE(decoded, nullptr);
            ASSERT_NE(compressed->getPixelFormat(), decoded->getPixelFormat()) << "one of each road";

            m_adapter->drawQuad2D(m_context, float(x), 0, 8, 8, 0, 0, Vec2d(0, 0), 0xFFFFFFFFu, compressed, nullptr,
                                  nullptr);
            m_adapter->drawQuad2D(m_context, float(x), 16, 8, 8, 0, 0, Vec2d(0, 0), 0xFFFFFFFFu, decoded, nullptr,
                                  nullptr);
            for (uint32_t ty = 0; ty < 8; ++ty)
                for (uint32_t tx = 0; tx < 8; ++tx)
                {
                    const Rgba a = at(x + tx, ty);
                    const Rgba b = at(x + tx, 16 + ty);
                    for (int c = 0; c < 3; ++c)
                        EXPECT_LE(std::abs(int(a[c]) - int(b[c])), 2) << "texel " << tx << ", " << ty << " channel " << c;
                }
            x += 16;
        }
        m_adapter->end2DRender();
    }

    TEST_F(GLES2DefaultGroupPixelsTest, Quad2DTurnsAboutItsPivotAndFlipsOntoTheWindow)
    {
        open(1280, 720, 1280, 720);
        m_adapter->init2DRender();
        // 100 x 40 at (600, 300), a quarter turn about its centre: 40 wide and 100 high.
        m_context.getStateCache().setDepthTest(false);
        m_adapter->drawQuad2D(m_context, 600, 300, 100, 40, 0, 3.14159265f / 2, Vec2d(650, 320), 0xFF0080FFu, nullptr,
                              nullptr, nullptr);
        m_adapter->end2DRender();
        EXPECT_TRUE(looksLike(at(650, 320), kOrange)) << "the centre stays";
        EXPECT_TRUE(looksLike(at(650, 280), kOrange)) << "turned: now above the old top edge";
        EXPECT_TRUE(looksLike(at(610, 320), kBackground)) << "turned: the old left end is empty";
    }

    TEST_F(GLES2DefaultGroupPixelsTest, Quad2DOnALetterboxedWindowFlipsOnTheLetterboxHeight)
    {
        // 768 x 1280 > 1024 x 720: the flip takes 576 for the height, so y = 100 lands on 476
        // (y upwards) of the projection, which spans the screen's 720 over the window's 768.
        open(1024, 768, 1280, 720);
        m_adapter->init2DRender();
        m_context.getStateCache().setDepthTest(false);
        m_adapter->drawQuad2D(m_context, 100, 100, 200, 100, 0, 0, Vec2d(0, 0), 0xFF0080FFu, nullptr, nullptr,
                              nullptr);
        m_adapter->end2DRender();
        // Projection (x, y) -> window (x * 1024 / 1280, y * 768 / 720), GL's y upwards.
        auto windowPixel = [](float x, float y) { return pixel(int(x * 0.8f), int(y * 768.0f / 720.0f)); };
        EXPECT_TRUE(looksLike(windowPixel(200, 426), kOrange)) << "the quad spans 376 to 476";
        EXPECT_TRUE(looksLike(windowPixel(200, 490), kBackground)) << "above its flipped top edge";
        EXPECT_TRUE(looksLike(windowPixel(200, 360), kBackground)) << "below its flipped bottom edge";
    }

    TEST_F(GLES2DefaultGroupPixelsTest, ViewFrameDrawsItsBorderPiecesOrTheWholeTexture)
    {
        open(1280, 720, 1280, 720);
        // A 4 x 4 frame: a white ring around a green 2 x 2 centre (BGRA).
        std::vector<uint8_t> bgra;
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
            {
                const bool centre = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                const std::array<uint8_t, 4> texel = centre ? std::array<uint8_t, 4>{0, 255, 0, 255}
                                                            : std::array<uint8_t, 4>{255, 255, 255, 255};
                bgra.insert(bgra.end(), texel.begin(), texel.end());
            }
        Texture* frame = m_textures->loadBgra("t/frame.tex", 4, 4, bgra);
        ASSERT_NE(frame, nullptr);
        View view;
        view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        view.updateViewport();

        struct Case
        {
            int32_t size;
            Rgba centre;
        };
        const Case cases[] = {
            {25, kBackground},            // eight pieces: the centre is left open
            {50, Rgba{0, 255, 0, 255}},   // one quad: the texture's centre shows
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.size);
            glClear(GL_COLOR_BUFFER_BIT);
            view.setFrame(ResourceID(frame), 0, 0, 0, 0, c.size, c.size, c.size, c.size);
            m_adapter->drawViewFrame(&view);
            EXPECT_TRUE(looksLike(at(640, 360), c.centre));
            EXPECT_TRUE(looksLike(at(20, 20), Rgba{255, 255, 255, 255})) << "the top-left corner piece";
            EXPECT_TRUE(looksLike(at(1260, 700), Rgba{255, 255, 255, 255})) << "the bottom-right corner piece";
        }
    }

    TEST_F(GLES2DefaultGroupPixelsTest, BufferCopyAtHalfScaleShrinksTheSourceIntoTheTargetsCorner)
    {
        open(1024, 768, 1024, 768);
        m_adapter->createRenderBuffers();
        m_adapter->bindMainRenderBuffers();
        GFXAdapter_OpenGLES2::TextureBuffer* source = m_adapter->getRenderBuffer(GFXAdapter_OpenGLES2::kSceneBuffer);
        GFXAdapter_OpenGLES2::TextureBuffer* target = m_adapter->getRenderBuffer(GFXAdapter_OpenGLES2::kSceneCopyBuffer);
        ASSERT_TRUE(source->isCreated() && target->isCreated());
        ASSERT_EQ(target->getWidth(), 1024u);
        ASSERT_TRUE(m_adapter->setRenderBuffer(source, nullptr));
        glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(m_adapter->setRenderBuffer(target, nullptr));
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);

        RenderPassContext pass;
        m_adapter->copyTextureBuffer(pass, target, source, 0, false, 0.5f);
        ASSERT_TRUE(m_adapter->setRenderBuffer(target, nullptr));
        // The drawn 512 x 384 area starts at the target's top-left corner: GL rows 384 to 767.
        EXPECT_TRUE(looksLike(pixel(256, 576), kOrange));
        EXPECT_TRUE(looksLike(pixel(500, 390), kOrange));
        EXPECT_TRUE(looksLike(pixel(520, 576), kBackground)) << "right of the area";
        EXPECT_TRUE(looksLike(pixel(256, 370), kBackground)) << "below it";
        m_adapter->setRenderBuffer(nullptr, nullptr);
        m_adapter->releaseRenderBuffers();
    }
}
