#include "CoreShaderPacks.h"
#include "GLTestContext.h"
#include "QuietSystemAdapter.h"

#include "render/AFXPostProcess.h"
#include "render/GFXAdapter_shaderManager.h"
#include "render/RenderPassContext.h"
#include "render/TYG_shader.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The full-screen after-effects on a 64 x 64 window: which passes, defines and blend modes a
// record asks for, and what the effects do to the picture.
namespace TYG::test::gles2afterfx
{
    using Rgba = std::array<uint8_t, 4>;
    using Buffers = GFXAdapter_OpenGLES2;

    ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 3)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(actual[c]) - int(expected[c])) > tolerance)
                return ::testing::AssertionFailure() << int(actual[0]) << " " << int(actual[1]) << " " << int(actual[2])
                                                     << " instead of " << int(expected[0]) << " " << int(expected[1])
                                                     << " " << int(expected[2]);
        return ::testing::AssertionSuccess();
    }

    class GLES2AfterFxTest : public GLTest
    {
    protected:
        static constexpr uint32_t kWindow = 64;

        void SetUp() override
        {
            GLTest::SetUp();
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "afterfx.fx.fxb"))
                GTEST_SKIP() << "the build packs no after-effect group";
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->detectTextureSupport();
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*m_files, TYG_SHADER_PACK_DIR);
            ASSERT_TRUE(m_adapter->loadCoreShaders());
            ASSERT_NE(m_adapter->getCoreShaderTable().m_afterFxGroup, 0xFF);
            makeScreen(kWindow, kWindow);
            m_adapter->setResolution(kWindow, kWindow, false);
            m_adapter->forceScreenSize(kWindow, kWindow);
            m_adapter->createRenderBuffers();
            m_adapter->bindMainRenderBuffers();
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_scene = m_adapter->getRenderBuffer(Buffers::kSceneBuffer);
            ASSERT_TRUE(m_scene->isCreated());
        }

        void TearDown() override
        {
            if (m_adapter != nullptr)
            {
                EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
                m_adapter->setRenderBuffer(nullptr, nullptr);
                m_adapter->releaseRenderBuffers();
            }
            m_adapter.reset();
            m_files.reset();
            GLTest::TearDown();
        }

        // This device switches most effect defines off at load. The pictures load the same pack a
        // second time under another name, with every define live, and draw with that.
        void useEveryDefine()
        {
            std::ifstream in(std::filesystem::path(TYG_SHADER_PACK_DIR) / "afterfx.fx.fxb", std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            m_files->put("EngineData/Shaders_dev/compiled/ios/afterfxlive.fx.fxb", bytes);
            GFXAdapter_shaderManager& shaders = m_adapter->getShaderManager();
            ASSERT_TRUE(shaders.loadShaderGroup(String8("AfterFxLive.fx")));
            m_adapter->getCoreShaderTable().m_afterFxGroup = shaders.findShaderGroup("AfterFxLive.fx");
            ASSERT_NE(m_adapter->getCoreShaderTable().m_afterFxGroup, 0xFF);
        }

        // Paints a rectangle (GL's y upwards) of the current scene buffer.
        void paint(int x, int y, int w, int h, const Rgba& c)
        {
            ASSERT_TRUE(m_adapter->setRenderBuffer(m_adapter->getRenderBuffer(Buffers::kSceneBuffer), nullptr));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }

        // Pixel of the buffer the scene now lives in (GL's y upwards).
        Rgba sceneAt(int x, int y)
        {
            EXPECT_TRUE(m_adapter->setRenderBuffer(m_adapter->getRenderBuffer(Buffers::kSceneBuffer), nullptr));
            return pixel(x, y);
        }

        static AFXPostProcess record()
        {
            AFXPostProcess afx;
            afx.m_blendWeight = 1.0f;
            return afx;
        }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        Buffers::TextureBuffer* m_scene = nullptr; // buffer 0 as the frame began
        RenderPassContext m_pass;
    };

    using Table = GFXAdapter::CoreShaderTable;
    constexpr int kUntouched = -2; // a record refused at once leaves the last source as it was

    TEST_F(GLES2AfterFxTest, ARecordChoosesItsPassesDefinesAndBlendMode)
    {
        struct Case
        {
            const char* name;
            std::function<void(AFXPostProcess&, GFXAdapter_OpenGLES2&)> setUp;
            std::vector<uint64_t Table::*> defines; // of the merged pass; none: it draws nothing
            uint32_t blend;
            uint32_t blurPasses;
            uint32_t draws; // copies, blur passes and the merged pass
            int source;     // buffer the blurred image ends in; -1: none
            bool exchanged; // the scene and post-process buffers swapped places
        };
        const Case cases[] = {
            {"glow alone", [](AFXPostProcess& a, auto&) { a.m_glow.m_use = true; }, {&Table::m_BLUR, &Table::m_GLOW}, 7, 1, 3,
             2, false},
            {"glow with a tone map",
             [](AFXPostProcess& a, auto&) {
                 a.m_glow.m_use = true;
                 a.m_glow.m_useToneMap = true;
                 a.m_glow.m_toneMapScale = 2.0f;
             },
             {&Table::m_BLUR, &Table::m_GLOW, &Table::m_TONEMAP}, 7, 1, 3, 2, false},
            {"blur: three passes of a wide blur",
             [](AFXPostProcess& a, auto&) {
                 a.m_blur.m_use = true;
                 a.m_blur.m_passCount = 3;
                 a.m_blur.m_pixelSize = 32.0f;
             },
             {&Table::m_BLUR}, 2, 3, 5, 2, false},
            // 32-texel buffers: offsets 2, 1.33 and 0.67 texels; the third is under one texel.
            {"blur: a narrow blur stops early",
             [](AFXPostProcess& a, auto&) {
                 a.m_blur.m_use = true;
                 a.m_blur.m_passCount = 3;
                 a.m_blur.m_pixelSize = 4.0f;
             },
             {&Table::m_BLUR}, 2, 2, 4, 3, false},
            {"blur: a pass count of 0 draws one pass",
             [](AFXPostProcess& a, auto&) {
                 a.m_blur.m_use = true;
                 a.m_blur.m_passCount = 0;
             },
             {&Table::m_BLUR}, 2, 1, 3, 3, false},
            {"negative alone copies the scene", [](AFXPostProcess& a, auto&) { a.m_negatif.m_use = true; },
             {&Table::m_NEGATIF}, 1, 0, 2, -1, false},
            {"negative after a blur reuses the scene buffer",
             [](AFXPostProcess& a, auto&) {
                 a.m_negatif.m_use = true;
                 a.m_blur.m_use = true;
             },
             {&Table::m_BLUR, &Table::m_NEGATIF}, 1, 1, 3, 2, true},
            {"colour setting at its reset values draws no merged pass",
             [](AFXPostProcess& a, auto&) { a.m_colorSetting.m_use = true; }, {}, 1, 0, 1, -1, false},
            {"a partly faded blur blends with a value",
             [](AFXPostProcess& a, auto&) {
                 a.m_blur.m_use = true;
                 a.m_blur.m_fade = 0.5f;
             },
             {&Table::m_BLUR, &Table::m_BLEND_VALUE}, 2, 1, 3, 2, false},
            {"a record of weight 0", [](AFXPostProcess& a, auto&) {
                 a.m_negatif.m_use = true;
                 a.m_blendWeight = 0.0f;
             },
             {}, 2, 0, 0, kUntouched, false},
            {"post effects off",
             [](AFXPostProcess& a, GFXAdapter_OpenGLES2& adapter) {
                 a.m_negatif.m_use = true;
                 adapter.setUsingPostEffects(false);
             },
             {}, 2, 0, 0, kUntouched, false},
        };
        Buffers::TextureBuffer* const post = m_adapter->getRenderBuffer(Buffers::kPostProcessBuffer);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_adapter->bindMainRenderBuffers();
            m_adapter->setUsingPostEffects(true);
            AFXPostProcess afx = record();
            c.setUp(afx, *m_adapter);
            GLCalls::resetCounts();
            m_adapter->renderAFXPostProcess(m_pass, afx);

            uint64_t expected = 0;
            for (auto define : c.defines)
                expected |= m_adapter->getCoreShaderTable().*define;
            EXPECT_EQ(m_adapter->getLastAfxDefines(), expected);
            if (expected != 0)
            {
                EXPECT_EQ(m_adapter->getLastAfxBlend(), c.blend);
            }
            EXPECT_EQ(m_adapter->getLastBlurPassCount(), c.blurPasses);
            EXPECT_EQ(calls(GLCalls::Entry::glDrawArrays) + calls(GLCalls::Entry::glDrawElements), c.draws);
            if (c.source != kUntouched)
            {
                EXPECT_EQ(m_adapter->getAfxSource(), c.source < 0 ? nullptr : m_adapter->getRenderBuffer(uint32_t(c.source)));
            }
            EXPECT_EQ(m_adapter->getRenderBuffer(Buffers::kSceneBuffer), c.exchanged ? post : m_scene);
        }
        m_adapter->bindMainRenderBuffers();
    }

    TEST_F(GLES2AfterFxTest, NegativeTurnsEachChannelIntoItsComplement)
    {
        useEveryDefine();
        paint(0, 0, kWindow, kWindow, {200, 100, 40, 255});
        AFXPostProcess afx = record();
        afx.m_negatif.m_use = true;
        m_adapter->renderAFXPostProcess(m_pass, afx);
        for (auto [x, y] : {std::pair{5, 5}, {32, 40}, {60, 10}})
            EXPECT_TRUE(near(sceneAt(x, y), {55, 155, 215, 255})) << x << ", " << y;
    }

    TEST_F(GLES2AfterFxTest, AfterABlurTheCorrectedPictureEndsInTheBufferTheScenePointerNames)
    {
        // The blur copy lets the scene and post-process buffers swap instead of copying again.
        paint(0, 0, kWindow, kWindow, {200, 100, 40, 255});
        AFXPostProcess afx = record();
        afx.m_blur.m_use = true;
        afx.m_blur.m_fade = 1.0f;
        afx.m_colorSetting.m_use = true;
        afx.m_colorSetting.m_fade = 1.0f;
        afx.m_colorSetting.m_color = Color(1.0f, 0.5f, 1.0f, 1.0f); // halves red
        m_adapter->renderAFXPostProcess(m_pass, afx);
        ASSERT_NE(m_adapter->getRenderBuffer(Buffers::kSceneBuffer), m_scene);
        for (auto [x, y] : {std::pair{5, 5}, {32, 40}, {60, 10}})
            EXPECT_TRUE(near(sceneAt(x, y), {100, 100, 40, 255})) << x << ", " << y;
        m_adapter->bindMainRenderBuffers();
    }

    TEST_F(GLES2AfterFxTest, TileRepeatsTheWholeSceneTileCountTimesEachWay)
    {
        useEveryDefine();
        // Quadrants, GL's y upwards: red top-left, green top-right, blue bottom-left, white bottom-right.
        const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
        paint(0, 32, 32, 32, red);
        paint(32, 32, 32, 32, green);
        paint(0, 0, 32, 32, blue);
        paint(32, 0, 32, 32, white);
        AFXPostProcess afx = record();
        afx.m_tile.m_use = true;
        afx.m_tile.m_tileCount = 2.0f;
        afx.m_tile.m_fade = 1.0f;
        m_adapter->renderAFXPostProcess(m_pass, afx);
        // Each 32 x 32 quarter of the picture holds the four quadrants at 16 x 16.
        for (int tileX : {0, 32})
            for (int tileY : {0, 32})
            {
                EXPECT_TRUE(near(sceneAt(tileX + 8, tileY + 24), red)) << tileX << ", " << tileY;
                EXPECT_TRUE(near(sceneAt(tileX + 24, tileY + 24), green)) << tileX << ", " << tileY;
                EXPECT_TRUE(near(sceneAt(tileX + 8, tileY + 8), blue)) << tileX << ", " << tileY;
                EXPECT_TRUE(near(sceneAt(tileX + 24, tileY + 8), white)) << tileX << ", " << tileY;
            }
    }

    TEST_F(GLES2AfterFxTest, MosaicGivesEachCellOneColourAndStepsBetweenCells)
    {
        useEveryDefine();
        // Red grows by 4 a column.
        for (int x = 0; x < int(kWindow); ++x)
            paint(x, 0, 1, kWindow, {uint8_t(x * 4), 0, 0, 255});
        AFXPostProcess afx = record();
        afx.m_mosaic.m_use = true;
        afx.m_mosaic.m_pixelSize = 8.0f;
        afx.m_mosaic.m_fade = 1.0f;
        m_adapter->renderAFXPostProcess(m_pass, afx);
        for (int cell = 0; cell < 8; ++cell)
        {
            const Rgba first = sceneAt(cell * 8 + 1, 20);
            EXPECT_TRUE(near(sceneAt(cell * 8 + 6, 20), first, 1)) << "cell " << cell;
            EXPECT_TRUE(near(first, {uint8_t(cell * 32 + 14), 0, 0, 255}, 3)) << "cell " << cell;
        }
    }

    TEST_F(GLES2AfterFxTest, ABlurredDotSpreadsEvenlyAboutItsCentre)
    {
        paint(0, 0, kWindow, kWindow, {0, 0, 0, 255});
        // Two by two pixels: one texel of the half-size blur buffers.
        paint(32, 32, 2, 2, {255, 255, 255, 255});
        AFXPostProcess afx = record();
        afx.m_blur.m_use = true;
        afx.m_blur.m_passCount = 2;
        afx.m_blur.m_pixelSize = 8.0f;
        m_adapter->renderAFXPostProcess(m_pass, afx);
        ASSERT_EQ(m_adapter->getLastBlurPassCount(), 2u);
        ASSERT_TRUE(m_adapter->setRenderBuffer(m_adapter->getRenderBuffer(Buffers::kSceneBuffer), nullptr));
        std::vector<uint8_t> image(kWindow * kWindow * 4);
        glReadPixels(0, 0, kWindow, kWindow, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        const auto red = [&image](int x, int y) { return int(image[(size_t(y) * kWindow + size_t(x)) * 4]); };
        // The dot's centre lies between pixels 32 and 33 both ways: x mirrors to 65 - x.
        int lit = 0;
        int brightest = 0;
        for (int y = 2; y < 64; ++y)
            for (int x = 2; x < 64; ++x)
            {
                lit += red(x, y) > 2 ? 1 : 0;
                brightest = std::max(brightest, red(x, y));
                ASSERT_LE(std::abs(red(x, y) - red(65 - x, y)), 2) << x << ", " << y << " against its mirror in x";
                ASSERT_LE(std::abs(red(x, y) - red(x, 65 - y)), 2) << x << ", " << y << " against its mirror in y";
            }
        EXPECT_GE(lit, 16) << "the dot spread";
        EXPECT_LT(brightest, 128) << "the dot spread";
    }

    // A system clock the test sets.
    class TestClock : public TYG::Test::QuietSystemAdapter
    {
    public:
        double getTime() override { return m_now; }
        double m_now = 0.0;
    };

    TEST_F(GLES2AfterFxTest, TheMergedPassFillsItsRegistersFromTheBlocks)
    {
        TestClock clock;
        clock.m_now = 2.25;
        struct Case
        {
            const char* name;
            std::function<void(AFXPostProcess&)> setUp;
            uint32_t reg;
            GFX_Vector4 expected;
        };
        const auto colorSetting = [](AFXPostProcess& a) {
            AFX_ColorSettingParam& c = a.m_colorSetting;
            c.m_use = true;
            c.m_fade = 0.75f;
            c.m_saturation = 0.25f;
            c.m_contrast = 2.0f;
            c.m_brightness = 0.125f;
            c.m_contrastOffset = 0.25f;
            c.m_color = Color(0.5f, 1.0f, 0.5f, 0.25f); // a, r, g, b
        };
        const Case cases[] = {
            // P = contrast x alpha x rgb = (1, 0.5, 0.25); Q = alpha x (brightness + contrast x offset) x rgb.
            {"colour: saturated part", colorSetting, 3, {0.25f, 0.125f, 0.0625f, 0.0f}},
            {"colour: unsaturated part", colorSetting, 4, {0.75f, 0.375f, 0.1875f, 0.0f}},
            {"colour: offset", colorSetting, 5, {0.3125f, 0.15625f, 0.078125f, 0.0f}},
            {"colour: its fade", colorSetting, 0, {1.0f, 0.0f, 0.0f, 0.75f}},
            {"glow: tone map scale clamped to 4",
             [](AFXPostProcess& a) {
                 a.m_glow.m_use = true;
                 a.m_glow.m_fade = 0.5f;
                 a.m_glow.m_factor = 3.0f;
                 a.m_glow.m_useToneMap = true;
                 a.m_glow.m_toneMapBias = 0.25f;
                 a.m_glow.m_toneMapScale = 7.0f;
             },
             2, {0.25f, 1.0f, 0.0f, 0.0f}},
            {"glow: factor and fade",
             [](AFXPostProcess& a) {
                 a.m_glow.m_use = true;
                 a.m_glow.m_fade = 0.5f;
                 a.m_glow.m_factor = 3.0f;
             },
             0, {3.0f, 0.5f, 0.0f, 0.0f}},
            {"tile: the copy's share of the screen",
             [](AFXPostProcess& a) {
                 a.m_tile.m_use = true;
                 a.m_tile.m_tileCount = 4.0f;
                 a.m_tile.m_fade = 0.5f;
             },
             6, {0.625f, 0.0f, 0.0f, 0.0f}},
            {"mosaic: half faded 8-pixel cells are 4.5 pixels",
             [](AFXPostProcess& a) {
                 a.m_mosaic.m_use = true;
                 a.m_mosaic.m_pixelSize = 8.0f;
                 a.m_mosaic.m_fade = 0.5f;
             },
             7, {4.5f / 64.0f, 64.0f / 4.5f, 2.25f / 64.0f, 1.0f}},
            {"mirror: a negative offset keeps its size, a positive one is taken from 1",
             [](AFXPostProcess& a) {
                 a.m_mirror.m_use = true;
                 a.m_mirror.m_fade = 1.0f;
                 a.m_mirror.m_offsetX = -0.5f;
                 a.m_mirror.m_offsetY = 0.25f;
             },
             9, {0.5f, -0.75f, 1.0f, -1.0f}},
            {"fish-eye",
             [](AFXPostProcess& a) {
                 a.m_eyeFish.m_use = true;
                 a.m_eyeFish.m_fade = 0.5f;
                 a.m_eyeFish.m_amount = 3.0f;
                 a.m_eyeFish.m_scale = 2.0f;
             },
             8, {3.0f, 0.5f, 2.0f, 0.0f}},
            {"noise: seed from the clock's fraction",
             [](AFXPostProcess& a) {
                 a.m_noise.m_use = true;
                 a.m_noise.m_amount = 0.5f;
                 a.m_noise.m_scale = 4.0f;
             },
             11, {0.75f, 0.5f, 0.4f, 2.5f}},
            {"negative: its fade",
             [](AFXPostProcess& a) {
                 a.m_negatif.m_use = true;
                 a.m_negatif.m_fade = 0.5f;
             },
             1, {0.0f, 0.5f, 0.0f, 0.0f}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_adapter->bindMainRenderBuffers();
            AFXPostProcess afx = record();
            c.setUp(afx);
            m_adapter->renderAFXPostProcess(m_pass, afx);
            ASSERT_NE(m_adapter->getLastAfxDefines(), 0u);
            const GFX_Vector4& r = m_adapter->getPixelConstant(c.reg);
            EXPECT_FLOAT_EQ(r.x, c.expected.x);
            EXPECT_FLOAT_EQ(r.y, c.expected.y);
            EXPECT_FLOAT_EQ(r.z, c.expected.z);
            EXPECT_FLOAT_EQ(r.w, c.expected.w);
        }
        m_adapter->bindMainRenderBuffers();
    }

    TEST_F(GLES2AfterFxTest, TheOldTVFlashFallsFromOneToZeroOverEachPeriod)
    {
        TestClock clock;
        struct Step
        {
            double now;
            float flash;
        };
        // The first frame starts a period at once; a period ends only once it is exceeded.
        for (const Step& step : {Step{10.0, 1.0f}, Step{11.0, 0.5f}, Step{12.0, 0.0f}, Step{12.5, 1.0f}, Step{13.0, 0.75f}})
        {
            clock.m_now = step.now;
            m_adapter->bindMainRenderBuffers();
            AFXPostProcess afx = record();
            afx.m_oldTV.m_use = true;
            afx.m_oldTV.m_fade = 0.5f;
            afx.m_oldTV.m_period = 2.0f;
            m_adapter->renderAFXPostProcess(m_pass, afx);
            const GFX_Vector4& r = m_adapter->getPixelConstant(10);
            EXPECT_FLOAT_EQ(r.w, step.flash) << step.now;
            EXPECT_FLOAT_EQ(r.x, 0.25f) << "amount1 x fade";
            EXPECT_FLOAT_EQ(r.z, 0.2f) << "amount3 as it is";
        }
        m_adapter->bindMainRenderBuffers();
    }

    TEST_F(GLES2AfterFxTest, TheFluidBlurSpreadsBufferElevenIntoTenAndKeepsThePassType)
    {
        m_adapter->setUsingFluids(true);
        m_adapter->createRenderBuffers();
        m_adapter->bindMainRenderBuffers();
        Buffers::TextureBuffer* blurred = m_adapter->getRenderBuffer(Buffers::kFluidBlurBuffer);
        Buffers::TextureBuffer* drawn = m_adapter->getRenderBuffer(Buffers::kFluidTmpBuffer);
        ASSERT_TRUE(blurred->isCreated() && drawn->isCreated());
        ASSERT_TRUE(m_adapter->setRenderBuffer(drawn, nullptr));
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, int(drawn->getWidth()), int(drawn->getHeight()) / 2);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        for (bool second : {false, true})
        {
            SCOPED_TRACE(second ? "with the second blur" : "one blur");
            m_adapter->setFluidSecondBlur(second, 2.0f);
            m_adapter->setCurPassType(9);
            GLCalls::resetCounts();
            m_adapter->blurFluidBuffers(m_pass);
            EXPECT_EQ(calls(GLCalls::Entry::glDrawArrays), second ? 2u : 1u);
            EXPECT_EQ(m_adapter->getCurPassType(), 9u);
        }
        // Buffer 11's lower half was white: buffer 10 is white low down, black high up, grey between.
        ASSERT_TRUE(m_adapter->setRenderBuffer(blurred, nullptr));
        const int h = int(blurred->getHeight());
        const int mid = int(blurred->getWidth()) / 2;
        EXPECT_GT(pixel(mid, 1)[0], 200);
        EXPECT_LT(pixel(mid, h - 2)[0], 50);
        const uint8_t edge = pixel(mid, h / 2)[0];
        EXPECT_GT(edge, 20);
        EXPECT_LT(edge, 235);
    }
}
