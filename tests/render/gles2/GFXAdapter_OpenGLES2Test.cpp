#include "GLTestContext.h"

#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/Singletons.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/VertexBufferManager.h"

#include <sstream>
#include <string>
#include <vector>

namespace TYG::test
{
    using Gles2 = GFXAdapter_OpenGLES2;

    TEST(GFXAdapter_OpenGLES2Test, ConstructionSwitchesAndWindowHandle)
    {
        Gles2 adapter;
        EXPECT_TRUE(adapter.getAdapterName() == "OpenGLES2");
        EXPECT_FALSE(adapter.isUsingLighting());
        EXPECT_TRUE(adapter.isUsingPostEffects());
        EXPECT_FALSE(adapter.isUsingFluids());
        EXPECT_FALSE(adapter.isBenchEnable());
        EXPECT_FALSE(adapter.areDeviceResourcesAlive()) << "nothing made before init";
        int window = 0;
        EXPECT_TRUE(adapter.attachWindow(false, &window));
        EXPECT_EQ(adapter.getWindowHandle(), &window);
    }

    TEST(GFXAdapter_OpenGLES2Test, ExtensionNamesMatchWholeWordsOnly)
    {
        const char* const list = "GL_OES_a GL_EXT_texture_compression_s3tc_srgb GL_EXT_x GL_EXT_texture_compression_s3tc";
        struct Case
        {
            const char* list;
            const char* name;
            bool expected;
        };
        const Case cases[] = {
            {list, "GL_EXT_texture_compression_s3tc", true}, // the last word, after a longer one
            {"GL_EXT_texture_compression_s3tc_srgb GL_OES_a", "GL_EXT_texture_compression_s3tc", false},
            {list, "GL_OES_a", true},                         // the first word
            {list, "GL_EXT_x", true},
            {list, "OES_a", false},                           // inside a word
            {list, "GL_EXT", false},                          // the start of several words
            {list, "", false},
            {list, " ", false},
            {list, "GL_OES_a GL_EXT_x", false},               // two words are no name
            {list, nullptr, false},
            {nullptr, "GL_OES_a", false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Gles2::isExtensionInList(c.list, c.name), c.expected) << (c.name ? c.name : "(null)");
    }

    TEST(GFXAdapter_OpenGLES2Test, TooFewVertexUniformVectorsForThePatchShaderAreRefusedWithBothNumbers)
    {
        struct Case
        {
            int32_t available;
            bool enough;
        };
        // ES 2.0 guarantees 128; the patch shader reads up to register 173.
        const Case cases[] = {{0, false}, {128, false}, {173, false}, {174, true}, {4096, true}};
        for (const Case& c : cases)
        {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(Gles2::hasEnoughVertexUniformVectors(c.available), c.enough) << c.available;
            const std::string log = ::testing::internal::GetCapturedStderr();
            if (c.enough)
            {
                EXPECT_TRUE(log.empty()) << log;
                continue;
            }
            EXPECT_NE(log.find("GL_MAX_VERTEX_UNIFORM_VECTORS is " + std::to_string(c.available)), std::string::npos)
                << log;
            EXPECT_NE(log.find("needs 174"), std::string::npos) << log;
        }
    }

    class GFXAdapter_OpenGLES2GLTest : public GLTest
    {
    };

    TEST_F(GFXAdapter_OpenGLES2GLTest, AttachingAWindowChecksTheRunningGLsVertexUniformVectors)
    {
        GLint available = 0;
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &available);
        Gles2 adapter;
        EXPECT_EQ(adapter.attachWindow(false, nullptr), available >= Gles2::kPatchVertexUniformVectors) << available;
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, ExtensionsOfTheRunningGL)
    {
        const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        std::istringstream words(extensions);
        std::vector<std::string> names;
        for (std::string word; words >> word;)
            names.push_back(word);
        ASSERT_FALSE(names.empty());
        EXPECT_TRUE(Gles2::isExtensionSupported(names.front().c_str()));
        EXPECT_TRUE(Gles2::isExtensionSupported(names.back().c_str()));
        const std::string prefix = names.back().substr(0, names.back().size() - 1);
        if (extensions.find(" " + prefix + " ") == std::string::npos)
        {
            EXPECT_FALSE(Gles2::isExtensionSupported(prefix.c_str())) << prefix;
        }
        EXPECT_FALSE(Gles2::isExtensionSupported(""));
        EXPECT_FALSE(Gles2::isExtensionSupported((names.front() + " ").c_str()));
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, InitMakesTheDeviceResourcesAndShutDownReleasesThem)
    {
        const GLObjectCounts baseline = countGLObjects();
        {
            Gles2 adapter;
            adapter.setResolution(64, 32, false);
            ASSERT_TRUE(adapter.attachWindow(false, nullptr));
            adapter.init();
            EXPECT_TRUE(adapter.areDeviceResourcesAlive());
            EXPECT_EQ(adapter.getCaptureWidth(), 800u);
            EXPECT_EQ(adapter.getCaptureHeight(), 600u);
            EXPECT_EQ(adapter.hasS3TC(), Gles2::isExtensionSupported("GL_EXT_texture_compression_s3tc"));
            EXPECT_FALSE(adapter.isLowQualityTargets());
            const TYG_VertexBuffer* shared = adapter.getVertexBufferManager().getSharedDynamicVertexBuffer();
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(shared->m_size, 0x200000u);
            uint32_t horizontal = 4;
            uint32_t vertical = 4;
            EXPECT_NE(adapter.getPatchGridVertexBuffer(horizontal, vertical), nullptr);
            EXPECT_NE(adapter.getWhiteOpaqueTexture(), nullptr);
            // init sent the default draw-call state: alpha blending, depth test on, no culling, no stencil.
            EXPECT_FALSE(isEnabled(GL_CULL_FACE));
            EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
            EXPECT_FALSE(isEnabled(GL_STENCIL_TEST));
            EXPECT_TRUE(isEnabled(GL_BLEND));
            GLint blendSource = 0;
            glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
            EXPECT_EQ(blendSource, GL_SRC_ALPHA);

            adapter.destroyResources();
            EXPECT_FALSE(adapter.areDeviceResourcesAlive());
            EXPECT_EQ(adapter.getVertexBufferManager().getSharedDynamicVertexBuffer(), nullptr);
            horizontal = 4;
            vertical = 4;
            EXPECT_EQ(adapter.getPatchGridVertexBuffer(horizontal, vertical), nullptr);
            EXPECT_EQ(adapter.getWhiteOpaqueTexture(), nullptr);
            adapter.releaseManagers();
        }
        EXPECT_EQ(countGLObjects(), baseline);
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, FrameStartClearsTheWholeScreen)
    {
        Gles2 adapter;

        struct Case
        {
            uint32_t width, height;
            float r, g, b, a;
            uint8_t expected[4];
        };
        const Case cases[] = {
            {4, 3, 1.0f, 0.5f, 0.0f, 1.0f, {255, 128, 0, 255}},
            {2, 5, 0.0f, 0.2f, 1.0f, 0.0f, {0, 51, 255, 0}},
            {3, 1, -1.0f, 2.0f, 0.0f, 1.0f, {0, 255, 0, 255}}, // out-of-range channels clamp
        };
        for (const Case& c : cases)
        {
            makeScreen(c.width, c.height);
            adapter.setResolution(c.width, c.height, false);
            adapter.setScreenClearColor(Color(c.a, c.r, c.g, c.b));
            // Left-overs of earlier drawing that must not narrow the clear.
            adapter.applyColorMask(1);
            adapter.setScissorRect(0, 0, 1, 1);
            adapter.update(1.0f / 30.0f);

            std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4u);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, GLsizei(c.width), GLsizei(c.height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (uint32_t i = 0; i < c.width * c.height; ++i)
                for (uint32_t channel = 0; channel < 4; ++channel)
                    ASSERT_EQ(rgba[i * 4 + channel], c.expected[channel]) << "pixel " << i << " channel " << channel;
            glDeleteFramebuffers(1, &m_framebuffer);
            glDeleteRenderbuffers(1, &m_renderbuffer);
            m_framebuffer = 0;
            m_renderbuffer = 0;
        }
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, ViewStartClearsColourDepthAndStencilAndLeavesAlphaWritesOff)
    {
        makeScreen(8, 8);
        Gles2 adapter;
        adapter.setResolution(8, 8, false);
        adapter.setScreenClearColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        adapter.update(1.0f / 30.0f);
        adapter.setClearColor(Color(1.0f, 0.0f, 1.0f, 0.0f));
        GLCalls::resetCounts();
        adapter.beginView(nullptr);
        EXPECT_EQ(GLCalls::getCount(GLCalls::Entry::glClear), 1u);
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        EXPECT_TRUE(mask[0] && mask[1] && mask[2]);
        EXPECT_FALSE(mask[3]);
        uint8_t pixel[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 0);
        EXPECT_EQ(pixel[1], 255);
        EXPECT_EQ(pixel[2], 0);
        EXPECT_EQ(pixel[3], 0) << "the view's clear colour has alpha 0";
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, GLStateCachesSendOnlyChanges)
    {
        Gles2 adapter;
        using GLCalls::Entry;
        adapter.disableScissorTest();
        EXPECT_EQ(GLCalls::getCount(Entry::glDisable), 1u) << "the first call reaches GL whatever it asks";
        adapter.disableScissorTest();
        adapter.enableScissorTest();
        adapter.enableScissorTest();
        EXPECT_EQ(GLCalls::getCount(Entry::glDisable), 1u);
        EXPECT_EQ(GLCalls::getCount(Entry::glEnable), 1u);
        EXPECT_TRUE(isEnabled(GL_SCISSOR_TEST));

        adapter.setActiveTexture(GL_TEXTURE0);
        adapter.setActiveTexture(GL_TEXTURE0);
        adapter.setActiveTexture(GL_TEXTURE3);
        EXPECT_EQ(GLCalls::getCount(Entry::glActiveTexture), 2u);
        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        EXPECT_EQ(unit, GL_TEXTURE3);
    }

    TEST_F(GFXAdapter_OpenGLES2GLTest, BenchmarkRunsElevenFramesOnceEnabled)
    {
        makeScreen(16, 16);
        Gles2 adapter;
        adapter.setResolution(16, 16, false);
        adapter.init();
        adapter.endView(nullptr);
        EXPECT_EQ(adapter.getBenchFrameCount(), 0u) << "off unless enabled";

        adapter.setBenchEnabled(true);
        for (uint32_t frame = 1; frame <= 15; ++frame)
        {
            GLCalls::resetCounts();
            adapter.endView(nullptr);
            const bool ran = frame <= 11;
            EXPECT_EQ(GLCalls::getCount(GLCalls::Entry::glClear), ran ? 1u : 0u) << "frame " << frame;
            EXPECT_EQ(adapter.getBenchFrameCount(), ran ? frame : 11u);
        }
        EXPECT_TRUE(adapter.isBenchOver());
        EXPECT_GE(adapter.getBenchAccumulated(), 0.0);
        adapter.destroyResources();
    }

    // ---- Background and foreground through the iOS life cycle ----

    class GFXAdapter_OpenGLES2LifeCycleTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (Singletons::get() != nullptr)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons = std::make_unique<Singletons>();
            m_singletons->setGFXAdapter(&m_adapter, false);
            m_adapter.setResolution(32, 16, false);
            m_adapter.attachWindow(false, nullptr);
            m_adapter.init();
        }

        void TearDown() override
        {
            if (m_singletons != nullptr)
            {
                m_singletons->setGFXAdapter(nullptr, false);
                m_singletons.reset();
                m_adapter.destroyResources();
                m_adapter.releaseManagers();
            }
            GLTest::TearDown();
        }

        TYG_VertexBuffer* shared() { return m_adapter.getVertexBufferManager().getSharedDynamicVertexBuffer(); }

        Gles2 m_adapter;
        std::unique_ptr<Singletons> m_singletons;
        SystemAdapter_iOS m_system;
    };

    TEST_F(GFXAdapter_OpenGLES2LifeCycleTest, ReleaseAndRestoreAlternateAndNeverRunTwice)
    {
        const TYG_VertexBuffer* const before = shared();
        const Texture* const whiteBefore = m_adapter.getWhiteOpaqueTexture();
        m_system.onBecomeActive();
        EXPECT_EQ(shared(), before) << "foreground without a release restores nothing";
        EXPECT_EQ(m_adapter.getWhiteOpaqueTexture(), whiteBefore);

        m_system.onEnterBackground();
        EXPECT_FALSE(m_adapter.areDeviceResourcesAlive());
        EXPECT_EQ(shared(), nullptr);
        EXPECT_EQ(m_adapter.getWhiteOpaqueTexture(), nullptr);
        // A buffer made while in the background shows whether a second release runs.
        m_adapter.getVertexBufferManager().createSharedVertexBuffer();
        const TYG_VertexBuffer* const madeInBackground = shared();
        m_system.onEnterBackground();
        EXPECT_EQ(shared(), madeInBackground) << "background twice releases once";

        m_system.onBecomeActive();
        EXPECT_TRUE(m_adapter.areDeviceResourcesAlive());
        EXPECT_EQ(shared(), madeInBackground) << "the restore keeps a shared buffer that exists";
        EXPECT_NE(m_adapter.getWhiteOpaqueTexture(), nullptr);
        uint32_t horizontal = 4;
        uint32_t vertical = 4;
        EXPECT_NE(m_adapter.getPatchGridVertexBuffer(horizontal, vertical), nullptr) << "patches draw again";
    }

    TEST_F(GFXAdapter_OpenGLES2LifeCycleTest, TwentyBackgroundCyclesLeaveTheGLObjectCountAsItWas)
    {
        const GLObjectCounts baseline = countGLObjects();
        for (int cycle = 0; cycle < 20; ++cycle)
        {
            m_system.onEnterBackground();
            ASSERT_FALSE(m_adapter.areDeviceResourcesAlive()) << "cycle " << cycle;
            ASSERT_EQ(shared(), nullptr);
            m_system.onBecomeActive();
            ASSERT_TRUE(m_adapter.areDeviceResourcesAlive()) << "cycle " << cycle;
            ASSERT_NE(shared(), nullptr);
            ASSERT_EQ(countGLObjects(), baseline) << "cycle " << cycle;
        }
    }
}
