#include "CoreShaderPacks.h"
#include "GLTestContext.h"

#include "application/Singletons.h"
#include "core/math/Color.h"
#include "render/GFXAdapter_screenTransitionManager.h"
#include "render/GFX_AsyncScreenShotResultData.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

// Whole frames: the screenshot capture and its thumbnail, the screen transitions drawn from the
// scene copy, and the asynchronous screenshot, all with the engine's own shader packs.
namespace TYG::test::gles2capture
{
    using Gles2 = GFXAdapter_OpenGLES2;
    using Rgba = std::array<uint8_t, 4>;

    ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int channels = 3)
    {
        for (int c = 0; c < channels; ++c)
            if (std::abs(int(actual[c]) - int(expected[c])) > 3)
                return ::testing::AssertionFailure() << int(actual[0]) << " " << int(actual[1]) << " " << int(actual[2])
                                                     << " " << int(actual[3]) << " instead of " << int(expected[0])
                                                     << " " << int(expected[1]) << " " << int(expected[2]) << " "
                                                     << int(expected[3]);
        return ::testing::AssertionSuccess();
    }

    class GLES2CaptureTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
                GTEST_SKIP() << "the build packs no default shader group yet";
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*m_files, TYG_SHADER_PACK_DIR);
        }

        void TearDown() override
        {
            if (m_adapter != nullptr)
            {
                EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
                m_adapter->destroyResources();
                m_adapter->releaseManagers();
            }
            m_adapter.reset();
            m_files.reset();
            GLTest::TearDown();
        }

        // A running device on a window of the size, drawing with a white global colour.
        void open(uint32_t width, uint32_t height)
        {
            m_adapter = std::make_unique<Gles2>();
            startDevice(*m_adapter, width, height);
            ASSERT_FALSE(HasFatalFailure());
        }

        // Fills GL rows [y, y + height) of the bound target, whatever the viewport.
        void fill(const Rgba& rgba, int32_t y = 0, int32_t height = 0x10000)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, y, 0x10000, height);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            // GL was changed behind the adapter's caches: they must send again.
            m_adapter->enableScissorTest();
            m_adapter->disableScissorTest();
            m_adapter->applyColorMask(0);
            m_adapter->applyColorMask(15);
        }

        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        std::unique_ptr<Gles2> m_adapter;
    };

    TEST_F(GLES2CaptureTest, ACaptureReadsTheFrameAt800x600AndPutsTheWindowBack)
    {
        open(320, 240);
        const uint8_t* rgba = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        EXPECT_FALSE(m_adapter->getScreenshot(rgba, width, height)) << "nothing captured yet";

        struct Case
        {
            bool request;
            bool disable2d; // the switch before the capture, which it puts back
            Rgba frame;
        };
        const Case cases[] = {
            {false, false, {1, 2, 3, 4}}, // no request: nothing read, all the same restored
            {true, false, {200, 100, 50, 128}},
            {true, true, {10, 220, 130, 255}},
        };
        for (const Case& c : cases)
        {
            m_adapter->setDisableRender2d(c.disable2d);
            if (c.request)
                m_adapter->requestScreenshotNormalMode();
            m_adapter->beginScreenshot();
            EXPECT_EQ(m_adapter->getWindowWidth(), 800u);
            EXPECT_EQ(m_adapter->getWindowHeight(), 600u);
            EXPECT_TRUE(m_adapter->isDisableRender2d());
            EXPECT_TRUE(m_adapter->isDisableRenderAfterFx());
            EXPECT_TRUE(m_adapter->getSeparateAlpha());
            EXPECT_FALSE(m_adapter->hasScreenshotTexture()) << "a new capture hides the old thumbnail";
            Gles2::TextureBuffer* scene = m_adapter->getRenderBuffer(Gles2::kSceneBuffer);
            ASSERT_EQ(m_adapter->getCurrentColorBuffer(), scene);
            EXPECT_EQ(scene->getWidth(), 800u);
            EXPECT_EQ(m_adapter->getViewport(), (Viewport{0, 0, 800, 600}));
            fill(c.frame);
            m_adapter->takeScreenshot();
            m_adapter->resetScreenShotRequest();

            EXPECT_EQ(m_adapter->getWindowWidth(), 320u);
            EXPECT_EQ(m_adapter->getWindowHeight(), 240u);
            EXPECT_EQ(m_adapter->getScreenWidth(), 320u);
            EXPECT_EQ(m_adapter->isDisableRender2d(), c.disable2d);
            EXPECT_FALSE(m_adapter->isDisableRenderAfterFx());
            EXPECT_FALSE(m_adapter->getSeparateAlpha());
            EXPECT_EQ(m_adapter->getCurrentColorBuffer(), scene);
            EXPECT_EQ(scene->getWidth(), 320u);
            EXPECT_EQ(m_adapter->getViewport(), (Viewport{0, 0, 320, 240}));
            EXPECT_EQ(m_adapter->getScreenDimension().x, 320.0f);
            EXPECT_EQ(m_adapter->hasScreenshotTexture(), c.request);
            EXPECT_EQ(m_adapter->isScreenshotSaved(), c.request);
            if (!c.request)
                continue;

            ASSERT_TRUE(m_adapter->getScreenshot(rgba, width, height));
            ASSERT_EQ(width, 800u);
            ASSERT_EQ(height, 600u);
            for (uint32_t i = 0; i < width * height; ++i)
                ASSERT_TRUE(near({rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]}, c.frame, 4))
                    << "pixel " << i;

            // The thumbnail holds (b, g, r, 255): read through GL as RGBA it shows the frame, opaque.
            Texture* thumbnail = m_adapter->getScreenshotTexture();
            ASSERT_NE(thumbnail, nullptr);
            EXPECT_EQ(thumbnail->getLoadedWidth(), 256u);
            const auto* platform = static_cast<const Gles2::PlatformTexture*>(thumbnail->getPlatformTexture());
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, platform->m_glTexture, 0);
            ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
            for (const auto& [x, y] : {std::pair<int, int>{0, 0}, {128, 128}, {255, 255}})
                EXPECT_TRUE(near(pixel(x, y), {c.frame[0], c.frame[1], c.frame[2], 255}, 4)) << x << "," << y;
            glDeleteFramebuffers(1, &framebuffer);
            m_adapter->bindMainRenderBuffers();
        }
        m_adapter->clearScreenshotSaved();
        EXPECT_TRUE(m_adapter->hasScreenshotTexture()) << "the menu keeps its thumbnail";
        EXPECT_FALSE(m_adapter->isScreenshotSaved());
    }

    TEST(GLES2CaptureThumbnailTest, ThumbnailAveragesBoxesIntoBgra)
    {
        // Top half (rows 0 to 299) one colour, bottom half another, one odd column on the left.
        std::vector<uint8_t> frame(800u * 600u * 4u);
        for (uint32_t y = 0; y < 600; ++y)
            for (uint32_t x = 0; x < 800; ++x)
            {
                uint8_t* p = &frame[(y * 800u + x) * 4u];
                const Rgba colour = x == 0 ? Rgba{0, 0, 0, 7} : y < 300 ? Rgba{255, 128, 0, 9} : Rgba{0, 64, 255, 9};
                std::copy(colour.begin(), colour.end(), p);
            }
        std::vector<uint8_t> out(256u * 260u * 4u, 0xEE);
        const uint32_t pitch = 260u * 4u; // rows wider than the thumbnail keep their padding
        Gles2::fillThumbnail(frame.data(), 800, 600, out.data(), pitch);
        auto at = [&](uint32_t k, uint32_t j) {
            const uint8_t* p = &out[j * pitch + k * 4u];
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        // Column 0's box is columns 0 to 2: (0 + 255 + 255) / 3 red, as the integer division gives.
        EXPECT_EQ(at(0, 10), (Rgba{0, 85, 170, 255}));
        EXPECT_EQ(at(100, 10), (Rgba{0, 128, 255, 255}));
        EXPECT_EQ(at(100, 200), (Rgba{255, 64, 0, 255}));
        EXPECT_EQ(at(255, 255), (Rgba{255, 64, 0, 255})) << "the last box stays inside the picture";
        // Row 128's box holds rows 299 to 301: one of the top half, two of the bottom one.
        EXPECT_EQ(at(100, 128), (Rgba{170, 85, 85, 255}));
        EXPECT_EQ(at(100, 127), (Rgba{0, 128, 255, 255})) << "rows 297 and 298";
        EXPECT_EQ(out[pitch - 1], 0xEE) << "padding untouched";
    }

    TEST_F(GLES2CaptureTest, ACaptureNeverReadsMoreThanItsBuffer)
    {
        // A window larger than the buffer, captured without the frame's resize.
        open(1024, 768);
        fill({40, 80, 120, 255});
        m_adapter->requestScreenshotNormalMode();
        m_adapter->takeScreenshot();
        m_adapter->resetScreenShotRequest();
        EXPECT_EQ(m_adapter->getWindowWidth(), 1024u) << "no start, so nothing to put back";
        const uint8_t* rgba = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(m_adapter->getScreenshot(rgba, width, height));
        EXPECT_EQ(width, 800u);
        EXPECT_EQ(height, 600u);
        EXPECT_TRUE(m_adapter->hasScreenshotTexture());

        // Gone with the device resources.
        m_adapter->releaseDeviceResources();
        EXPECT_FALSE(m_adapter->getScreenshot(rgba, width, height));
        EXPECT_EQ(m_adapter->getScreenshotTexture(), nullptr);
        EXPECT_FALSE(m_adapter->hasScreenshotTexture());
        m_adapter->restoreDeviceResources();
    }

    TEST_F(GLES2CaptureTest, TransitionsDrawTheOldScreenOverTheNew)
    {
        constexpr uint32_t kW = 64;
        constexpr uint32_t kH = 32;
        constexpr Rgba kBlack{0, 0, 0, 255};
        constexpr Rgba kGreen{0, 255, 0, 255}; // the new screen
        struct Sample
        {
            int x;
            Rgba expected;
        };
        struct Case
        {
            int32_t kind;
            float progress;
            Sample samples[3]; // at the middle row; the old screen was white left, black right
        };
        // The transition colour is opaque blue.
        const Case cases[] = {
            // Halfway from white to blue, multiplying the old screen.
            {0, 0.25f, {{16, {128, 128, 255, 255}}, {48, kBlack}, {60, kBlack}}},
            // Blue at half strength over the new screen: (0.5, 0.5, 1) at alpha 0.5.
            {0, 0.75f, {{16, {64, 191, 128, 255}}, {48, {64, 191, 128, 255}}, {60, {64, 191, 128, 255}}}},
            // Shifted left by half the width: the old right half on the left, the new screen on the right.
            {2, 0.5f, {{16, kBlack}, {48, kGreen}, {60, kGreen}}},
            // Half the size in the centre, at half strength: x 16 to 48 shows the whole old screen.
            {7, 0.5f, {{24, {128, 255, 128, 255}}, {40, {0, 128, 0, 255}}, {4, kGreen}}},
            {5, 0.5f, {{16, kGreen}, {48, kGreen}, {60, kGreen}}}, // no such type: nothing drawn
        };
        open(kW, kH);
        Gles2::TextureBuffer* scene = m_adapter->getRenderBuffer(Gles2::kSceneBuffer);
        for (const Case& c : cases)
        {
            // The old screen; its alpha is left at 0, as a frame's clear leaves it.
            m_adapter->bindMainRenderBuffers();
            m_adapter->setViewportRect(0, 0, kW, kH);
            fill({255, 255, 255, 0});
            glEnable(GL_SCISSOR_TEST);
            glScissor(kW / 2, 0, kW / 2, kH);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            m_adapter->getScreenTransitionManager().request(
                {c.kind, 0, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f), GFXAdapter_screenTransitionManager::kCurveLinear});
            m_adapter->captureScreenForTransition();
            EXPECT_EQ(m_adapter->getCurrentColorBuffer(), scene) << "the 2D pass goes on where it was";
            EXPECT_EQ(m_adapter->getViewport(), (Viewport{0, 0, int32_t(kW), int32_t(kH)}));

            fill(kGreen);
            m_adapter->drawScreenTransition(c.progress);
            ASSERT_EQ(m_adapter->getCurrentColorBuffer(), scene);
            for (const Sample& s : c.samples)
                EXPECT_TRUE(near(pixel(s.x, kH / 2), s.expected))
                    << "type " << c.kind << " at " << c.progress << ", x " << s.x;
        }
    }

    TEST_F(GLES2CaptureTest, TheAsynchronousScreenshotKeepsTheFrameItCaptured)
    {
        if (Singletons::get() != nullptr)
            GTEST_SKIP() << "another Singletons record exists";
        Singletons singletons; // its frame counter times the result
        open(64, 32);
        const GLObjectCounts before = countGLObjects();
        GFXAdapter::AsyncScreenShotRequest request;
        request.width = 16;
        request.height = 8;
        ASSERT_TRUE(m_adapter->requestAsyncScreenShot(request));
        // The frame as drawn so far: top half red, bottom half blue (GL rows go up).
        fill({0, 0, 255, 255}, 0, 16);
        fill({255, 0, 0, 255}, 16, 16);
        RenderPassContext context;
        m_adapter->beginScreenshotCapture(context, 16, 8);
        EXPECT_EQ(m_adapter->getTargetWidth(), 16u) << "the screenshot list draws onto the capture";
        m_adapter->setAsyncScreenShotCaptured(singletons.getFrameCounter());

        // Two later frames draw something else before the result is collected.
        GFX_AsyncScreenShotResultData result;
        for (int frame = 0; frame < 2; ++frame)
        {
            EXPECT_FALSE(m_adapter->getAsyncScreenShotResult(result));
            m_adapter->bindMainRenderBuffers();
            fill({0, 255, 0, 255});
            singletons.incrementFrameCounter();
        }
        ASSERT_TRUE(m_adapter->getAsyncScreenShotResult(result));
        EXPECT_EQ(m_adapter->getCurrentColorBuffer(), m_adapter->getRenderBuffer(Gles2::kSceneBuffer));
        ASSERT_EQ(result.getWidth(), 16u);
        const uint8_t* pixels = result.getImgBuffer();
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 16; ++x)
            {
                const uint8_t* p = pixels + (y * 16u + x) * 4u;
                const Rgba expected = y < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                ASSERT_TRUE(near({p[0], p[1], p[2], p[3]}, expected, 4)) << x << "," << y;
            }
        EXPECT_EQ(countGLObjects(), before) << "the capture goes once read";
    }
}
