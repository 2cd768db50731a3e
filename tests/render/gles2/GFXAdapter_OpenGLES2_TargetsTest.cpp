#include "GLTestContext.h"

#include "core/memory/Memory.h"
#include "render/RenderTarget.h"
#include "render/RenderTargetBinding.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace TYG::test::GFXAdapter_OpenGLES2_TargetsTest
{
    using Adapter = GFXAdapter_OpenGLES2;
    using GLCalls::Entry;

    // Records the viewports the targets ask for, then lets the device apply them.
    class RecordingAdapter : public GFXAdapter_OpenGLES2
    {
    public:
        void setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom) override
        {
            m_viewports.push_back(Viewport{left, top, right - left, bottom - top});
            GFXAdapter_OpenGLES2::setViewport(left, top, right, bottom);
        }
        std::vector<Viewport> m_viewports;
    };

    class GFXAdapter_OpenGLES2_TargetsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            m_adapter = std::make_unique<RecordingAdapter>();
        }

        void TearDown() override
        {
            if (m_adapter)
                m_adapter->releaseRenderBuffers();
            m_adapter.reset();
            GLTest::TearDown();
        }

        /// Window size and switches, then the buffers as the device set-up makes them.
        void createBuffers(uint32_t width, uint32_t height, bool postEffects, bool fluids, bool lighting)
        {
            m_adapter->setUsingPostEffects(postEffects);
            m_adapter->setUsingFluids(fluids);
            m_adapter->setUsingLighting(lighting);
            m_adapter->setResolution(width, height, false);
            m_adapter->createRenderBuffers();
            m_adapter->bindMainRenderBuffers();
        }

        static GLint boundFramebuffer()
        {
            GLint name = -1;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
            return name;
        }

        /// 0 when nothing is attached.
        static GLint attachment(GLenum point)
        {
            GLint type = GL_NONE;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            if (type == GL_NONE)
                return 0;
            GLint name = -1;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
            return name;
        }

        std::unique_ptr<RecordingAdapter> m_adapter;
    };

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, RenderBuffersTakeTheirSizesFromTheWindow)
    {
        struct Size
        {
            uint32_t width, height; // 0 x 0: not created
        };
        struct Case
        {
            uint32_t width, height;
            Size buffers[Adapter::kRenderBufferCount];
        };
        // Half sizes for blur and refraction, quarter for lights, fluids raised to 16 pixels;
        // the light buffers of other types (7 to 9) are never made.
        const Case cases[] = {
            {1136, 640, {{1136, 640}, {1136, 640}, {568, 320}, {568, 320}, {568, 320}, {284, 160}, {284, 160},
                         {0, 0}, {0, 0}, {0, 0}, {576, 320}, {144, 80}, {1136, 640}}},
            {1334, 750, {{1334, 750}, {1334, 750}, {667, 375}, {667, 375}, {667, 375}, {333, 187}, {333, 187},
                         {0, 0}, {0, 0}, {0, 0}, {672, 384}, {176, 96}, {1334, 750}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
            createBuffers(c.width, c.height, true, true, true);
            for (uint32_t i = 0; i < Adapter::kRenderBufferCount; ++i)
            {
                const Adapter::TextureBuffer* buffer = m_adapter->getRenderBuffer(i);
                ASSERT_NE(buffer, nullptr);
                EXPECT_EQ(buffer->getWidth(), c.buffers[i].width) << "buffer " << i;
                EXPECT_EQ(buffer->getHeight(), c.buffers[i].height) << "buffer " << i;
                const bool made = c.buffers[i].width != 0;
                EXPECT_EQ(buffer->isCreated(), made) << "buffer " << i;
                EXPECT_EQ(glIsTexture(buffer->getColorBuffer()) == GL_TRUE, made) << "buffer " << i;
            }
            const Adapter::DepthBuffer* depth = m_adapter->getMainDepthBuffer();
            EXPECT_EQ(depth->getWidth(), c.width);
            EXPECT_EQ(depth->getHeight(), c.height);
            EXPECT_TRUE(glIsRenderbuffer(depth->getDepthBuffer()));
        }

        // With every switch off only the scene and its transition copy are made.
        createBuffers(1136, 640, false, false, false);
        for (uint32_t i = 0; i < Adapter::kRenderBufferCount; ++i)
        {
            const bool made = i == Adapter::kSceneBuffer || i == Adapter::kSceneCopyBuffer;
            EXPECT_EQ(m_adapter->getRenderBuffer(i)->isCreated(), made) << "buffer " << i;
        }
        EXPECT_EQ(m_adapter->getSceneCopyBuffer()->m_glTexture, m_adapter->getRenderBuffer(12)->getColorBuffer());
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, PassTargetSizesFollowTheScreen)
    {
        struct Case
        {
            uint32_t width, height, quarterW, quarterH, halfW, halfH, fluidW, fluidH;
        };
        const Case cases[] = {
            {1136, 640, 284, 160, 568, 320, 142, 80},
            {1334, 750, 333, 187, 667, 375, 166, 93},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
            m_adapter->setResolution(c.width, c.height, false);
            EXPECT_EQ(m_adapter->getQuarterTargetWidth(), c.quarterW);
            EXPECT_EQ(m_adapter->getQuarterTargetHeight(), c.quarterH);
            EXPECT_EQ(m_adapter->getQuarterTargetWidthB(), c.quarterW);
            EXPECT_EQ(m_adapter->getQuarterTargetHeightB(), c.quarterH);
            EXPECT_EQ(m_adapter->getReflectionTargetWidth(), c.halfW);
            EXPECT_EQ(m_adapter->getReflectionTargetHeight(), c.halfH);
            EXPECT_EQ(m_adapter->getHalfTargetWidth(), c.halfW);
            EXPECT_EQ(m_adapter->getHalfTargetHeight(), c.halfH);
            EXPECT_EQ(m_adapter->getFluidTargetWidth(), c.fluidW);
            EXPECT_EQ(m_adapter->getFluidTargetHeight(), c.fluidH);
        }
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, VideoFlagAndThumbnailQueries)
    {
        EXPECT_FALSE(m_adapter->isVideoPlaying());
        m_adapter->setVideoPlaying(true);
        EXPECT_TRUE(m_adapter->isVideoPlaying());
        m_adapter->setVideoPlaying(false);
        EXPECT_FALSE(m_adapter->isVideoPlaying());

        EXPECT_EQ(m_adapter->getScreenshotTexture(), nullptr);
        EXPECT_FALSE(m_adapter->hasScreenshotTexture());
        EXPECT_FALSE(m_adapter->isScreenshotSaved());
        RenderTarget* thumbnail = new (MemoryId::ID_TEXTURES) RenderTarget(RenderTargetDesc());
        m_adapter->setThumbnailTexture(thumbnail);
        m_adapter->setThumbnailReady(true);
        EXPECT_TRUE(m_adapter->hasScreenshotTexture());
        EXPECT_TRUE(m_adapter->isScreenshotSaved());
        // The file is written once; the menu keeps showing the thumbnail.
        m_adapter->clearScreenshotSaved();
        EXPECT_FALSE(m_adapter->isScreenshotSaved());
        EXPECT_TRUE(m_adapter->hasScreenshotTexture());
        EXPECT_EQ(m_adapter->getScreenshotTexture(), thumbnail);
        RenderTarget::release(thumbnail);
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, MainBuffersBindTheSceneWithDepthAndAClearLandsInIt)
    {
        createBuffers(64, 32, true, false, false);
        const Adapter::TextureBuffer* scene = m_adapter->getRenderBuffer(Adapter::kSceneBuffer);
        EXPECT_EQ(m_adapter->getCurrentColorBuffer(), scene);
        EXPECT_EQ(m_adapter->getRenderDepthBuffer(), m_adapter->getMainDepthBuffer());
        EXPECT_EQ(m_adapter->getTargetWidth(), 64u);
        EXPECT_EQ(m_adapter->getTargetHeight(), 32u);
        EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0), static_cast<GLint>(scene->getColorBuffer()));
        const GLint depth = static_cast<GLint>(m_adapter->getMainDepthBuffer()->getDepthBuffer());
        EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT), depth);
        EXPECT_EQ(attachment(GL_STENCIL_ATTACHMENT), depth);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        // Each view starts by binding the main buffers and clearing: what it draws lands in buffer 0.
        for (const uint8_t red : {uint8_t(255), uint8_t(0)})
        {
            m_adapter->bindMainRenderBuffers();
            glViewport(0, 0, 64, 32);
            glClearColor(red / 255.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            std::vector<uint8_t> pixels(64 * 32 * 4);
            glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            for (const uint32_t pixel : {0u, 16u * 64u + 31u, 64u * 32u - 1u})
            {
                EXPECT_EQ(pixels[pixel * 4 + 0], red) << "pixel " << pixel;
                EXPECT_EQ(pixels[pixel * 4 + 2], 255) << "pixel " << pixel;
            }
        }
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 1u) << "rebinding the pair reuses its frame buffer object";

        // Low-quality targets draw the scene straight into the screen frame buffer.
        m_adapter->setLowQualityTargets(true);
        m_adapter->bindMainRenderBuffers();
        EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(Adapter::getScreenFramebuffer()));
        EXPECT_EQ(m_adapter->getCurrentColorBuffer(), nullptr);
        m_adapter->m_viewports.clear();
        m_adapter->beginPassTarget(6, false);
        EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(Adapter::getScreenFramebuffer()));
        EXPECT_TRUE(m_adapter->m_viewports.empty()) << "the viewport is left alone";
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, EachColourAndDepthPairGetsOneFrameBufferObject)
    {
        createBuffers(1136, 640, true, true, true);
        const auto* buffers = m_adapter.get();
        const GLuint scene = buffers->getRenderBuffer(0)->getColorBuffer();
        const GLuint refraction = buffers->getRenderBuffer(4)->getColorBuffer();
        const GLuint depth = buffers->getMainDepthBuffer()->getDepthBuffer();
        struct Case
        {
            uint32_t pass;
            GLuint color, depth;
            uint32_t framebuffers; // in the cache once the pass target is bound
        };
        const Case cases[] = {
            {2, scene, depth, 1}, // the main buffers bound above
            {6, refraction, depth, 2},
            {7, refraction, 0, 3}, // the second depth buffer has no storage
            {8, refraction, 0, 3},
            {9, buffers->getRenderBuffer(11)->getColorBuffer(), 0, 4},
            {3, buffers->getRenderBuffer(5)->getColorBuffer(), 0, 5},
            {4, buffers->getRenderBuffer(6)->getColorBuffer(), 0, 6},
            {0, scene, depth, 6},
            {6, refraction, depth, 6},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "pass " << c.pass);
            m_adapter->beginPassTarget(c.pass, false);
            EXPECT_EQ(m_adapter->getCurPassType(), c.pass);
            EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0), static_cast<GLint>(c.color));
            EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT), static_cast<GLint>(c.depth));
            EXPECT_EQ(attachment(GL_STENCIL_ATTACHMENT), static_cast<GLint>(c.depth));
            EXPECT_EQ(m_adapter->getFrameBufferCount(), c.framebuffers);
            EXPECT_EQ(GLCalls::getCount(Entry::glGenFramebuffers), c.framebuffers);
        }

        // A new size rebuilds the buffers: no frame buffer object of the old ones survives.
        std::vector<GLint> old;
        for (const uint32_t pass : {2u, 6u, 7u, 9u, 3u, 4u})
        {
            m_adapter->beginPassTarget(pass, false);
            old.push_back(boundFramebuffer());
        }
        GLCalls::resetCounts();
        m_adapter->setResolution(1334, 750, false);
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 0u);
        EXPECT_EQ(GLCalls::getCount(Entry::glDeleteFramebuffers), 6u);
        for (const GLint name : old)
            EXPECT_FALSE(glIsFramebuffer(static_cast<GLuint>(name))) << name;
        m_adapter->bindMainRenderBuffers();
        EXPECT_EQ(m_adapter->getTargetWidth(), 1334u);
        const GLint newScene = static_cast<GLint>(m_adapter->getRenderBuffer(0)->getColorBuffer());
        EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0), newScene);
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 1u);
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, PassTargetsTakeTheMainPassViewport)
    {
        createBuffers(1136, 640, true, true, false);
        m_adapter->setMainPassViewport(Viewport{10, 20, 300, 200});
        m_adapter->m_viewports.clear();
        m_adapter->beginPassTarget(6, false);
        ASSERT_EQ(m_adapter->m_viewports.size(), 1u);
        EXPECT_EQ(m_adapter->m_viewports[0], (Viewport{10, 20, 300, 200}));

        // A screenshot of the main pass covers the whole window, before buffer 0 is bound.
        m_adapter->requestScreenshotNormalMode();
        m_adapter->m_viewports.clear();
        m_adapter->beginPassTarget(2, false);
        ASSERT_EQ(m_adapter->m_viewports.size(), 2u);
        EXPECT_EQ(m_adapter->m_viewports[0], (Viewport{0, 0, 1136, 640}));
        EXPECT_EQ(m_adapter->m_viewports[1], (Viewport{0, 0, 1136, 640}));
        EXPECT_EQ(m_adapter->getMainPassViewport(), (Viewport{0, 0, 1136, 640}));
        m_adapter->resetScreenShotRequest();
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, APassWhoseBufferIsAbsentBindsNothing)
    {
        // Lighting off: no light buffers; post effects off: no refraction buffer.
        createBuffers(1136, 640, false, false, false);
        const GLint main = boundFramebuffer();
        for (const uint32_t pass : {3u, 4u, 6u, 7u, 9u})
        {
            SCOPED_TRACE(testing::Message() << "pass " << pass);
            m_adapter->m_viewports.clear();
            m_adapter->beginPassTarget(pass, false);
            EXPECT_EQ(boundFramebuffer(), main);
            EXPECT_EQ(m_adapter->getCurrentColorBuffer(), m_adapter->getRenderBuffer(0));
            EXPECT_TRUE(m_adapter->m_viewports.empty());
            m_adapter->resolvePassTarget(pass);
        }
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 1u) << "no frame buffer object around texture 0";
        // The light textures of type 1 are never made: sampling them finds no texture.
        EXPECT_EQ(m_adapter->getFrontLightTexture(true)->m_glTexture, 0u);
        EXPECT_EQ(m_adapter->getBackLightTexture(true)->m_glTexture, 0u);
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, ReleaseDeletesEveryNameOnce)
    {
        createBuffers(1136, 640, true, true, true);
        for (const uint32_t pass : {2u, 6u, 7u, 9u, 3u, 4u})
            m_adapter->beginPassTarget(pass, false);
        std::vector<GLuint> textures;
        for (uint32_t i = 0; i < Adapter::kRenderBufferCount; ++i)
        {
            if (m_adapter->getRenderBuffer(i)->isCreated())
                textures.push_back(m_adapter->getRenderBuffer(i)->getColorBuffer());
        }
        ASSERT_EQ(textures.size(), 10u);
        const GLuint depth = m_adapter->getMainDepthBuffer()->getDepthBuffer();
        GLCalls::resetCounts();

        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(testing::Message() << "release " << round + 1);
            m_adapter->releaseRenderBuffers();
            // Once each, however often the release runs: GL hands deleted names out again.
            EXPECT_EQ(GLCalls::getCount(Entry::glDeleteTextures), textures.size());
            EXPECT_EQ(GLCalls::getCount(Entry::glDeleteRenderbuffers), 1u);
            EXPECT_EQ(GLCalls::getCount(Entry::glDeleteFramebuffers), 6u);
            EXPECT_EQ(m_adapter->getFrameBufferCount(), 0u);
            for (const GLuint name : textures)
                EXPECT_FALSE(glIsTexture(name)) << name;
            EXPECT_FALSE(glIsRenderbuffer(depth));
            for (uint32_t i = 0; i < Adapter::kRenderBufferCount; ++i)
                EXPECT_EQ(m_adapter->getRenderBuffer(i)->getColorBuffer(), 0u) << "buffer " << i;
            EXPECT_EQ(m_adapter->getMainDepthBuffer()->getDepthBuffer(), 0u);
        }

        // A name GL hands out again after the release belongs to its new owner.
        GLuint reused = 0;
        glGenTextures(1, &reused);
        glBindTexture(GL_TEXTURE_2D, reused);
        m_adapter->releaseRenderBuffers();
        EXPECT_TRUE(glIsTexture(reused));
        glDeleteTextures(1, &reused);
    }

    TEST_F(GFXAdapter_OpenGLES2_TargetsTest, RenderTargetsDrawWithoutDepthAndFreeTheirFrameBuffers)
    {
        createBuffers(1136, 640, false, false, false);
        RenderTargetDesc desc;
        desc.m_width = 40;
        desc.m_height = 24;
        RenderTarget* target = m_adapter->createRenderTarget(desc);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getSizeX(), 40u);
        EXPECT_EQ(target->getSizeY(), 24u);
        const auto* platform = static_cast<const Adapter::PlatformTexture*>(target->getPlatformTexture());
        ASSERT_NE(platform, nullptr);
        const GLuint texture = platform->m_glTexture;
        ASSERT_TRUE(glIsTexture(texture));

        m_adapter->m_viewports.clear();
        for (int bind = 0; bind < 2; ++bind)
            m_adapter->setRenderTarget(RenderTargetBinding(0, target));
        const GLint framebuffer = boundFramebuffer();
        EXPECT_EQ(attachment(GL_COLOR_ATTACHMENT0), static_cast<GLint>(texture));
        EXPECT_EQ(attachment(GL_DEPTH_ATTACHMENT), 0);
        EXPECT_EQ(attachment(GL_STENCIL_ATTACHMENT), 0);
        EXPECT_EQ(m_adapter->getTargetWidth(), 40u);
        EXPECT_EQ(m_adapter->getTargetHeight(), 24u);
        ASSERT_EQ(m_adapter->m_viewports.size(), 2u);
        EXPECT_EQ(m_adapter->m_viewports[1], (Viewport{0, 0, 40, 24}));
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 2u) << "the main buffers' and the target's";

        // Its texture name goes back to GL, so its frame buffer object must not stay keyed by it.
        GLCalls::resetCounts();
        RenderTarget::release(target);
        m_adapter->processPendingResources(); // the device deletes textures at the frame start
        EXPECT_FALSE(glIsTexture(texture));
        EXPECT_FALSE(glIsFramebuffer(static_cast<GLuint>(framebuffer)));
        EXPECT_EQ(GLCalls::getCount(Entry::glDeleteTextures), 1u);
        EXPECT_EQ(m_adapter->getFrameBufferCount(), 1u);

        // A target without a texture binds nothing.
        RenderTarget* bare = new (MemoryId::ID_TEXTURES) RenderTarget(desc);
        m_adapter->bindMainRenderBuffers();
        const GLint main = boundFramebuffer();
        m_adapter->setRenderTarget(RenderTargetBinding(0, bare));
        m_adapter->setRenderTarget(RenderTargetBinding(0, nullptr));
        EXPECT_EQ(boundFramebuffer(), main);
        RenderTarget::release(bare);
    }
}
