#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "platform/sdk/QuartzCore/CAEAGLLayer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
    using TYG::Sdk::CAEAGLLayer;
    using TYG::Sdk::EAGLContext;
    using TYG::Sdk::EAGLRenderingAPI;

    class EAGLContextTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Before the first EGL call: Mesa would otherwise hand out ES 3.
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            m_context.reset(EAGLContext::initWithAPI(EAGLRenderingAPI::OpenGLES2));
            ASSERT_NE(m_context, nullptr);
            ASSERT_TRUE(EAGLContext::setCurrentContext(m_context.get()));
        }
        void TearDown() override
        {
            EAGLContext::setCurrentContext(nullptr);
            m_context.reset();
        }

        static CAEAGLLayer layerOf(double width, double height, double scale)
        {
            CAEAGLLayer layer;
            TYG::Sdk::CGRect bounds;
            bounds.size = {width, height};
            layer.setBounds(bounds);
            layer.setContentsScale(scale);
            return layer;
        }

        std::unique_ptr<EAGLContext> m_context;
    };

    TEST_F(EAGLContextTest, OnlyOpenGLES2IsMadeAndItIsStrictlyES2)
    {
        EXPECT_EQ(EAGLContext::initWithAPI(EAGLRenderingAPI::OpenGLES1), nullptr);
        EXPECT_EQ(EAGLContext::initWithAPI(EAGLRenderingAPI::OpenGLES3), nullptr);
        EXPECT_EQ(EAGLContext::currentContext(), m_context.get());
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(std::string(version).rfind("OpenGL ES 2.0", 0), 0u) << version;
        EXPECT_TRUE(EAGLContext::setCurrentContext(nullptr));
        EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "no context, no GL";
    }

    TEST_F(EAGLContextTest, LayerStorageIsRGBA8AtThePixelSizeAndReadsBackTopFirst)
    {
        GLuint framebuffer = 0;
        GLuint renderbuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        const CAEAGLLayer layer = layerOf(16.5, 8, 2);
        ASSERT_TRUE(m_context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        GLint format = 0;
        GLint red = 0;
        GLint alpha = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_RED_SIZE, &red);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_ALPHA_SIZE, &alpha);
        EXPECT_EQ(red, 8);
        EXPECT_EQ(alpha, 8);

        // Top half red, bottom half blue (GL's y goes up).
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 8, 33, 8);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 33, 8);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        EXPECT_TRUE(m_context->presentRenderbuffer(GL_RENDERBUFFER));
        EXPECT_EQ(m_context->getPresentCount(), 1u);

        std::vector<uint8_t> rgba;
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(m_context->readBoundFramebuffer(rgba, width, height));
        EXPECT_EQ(width, 33u) << "16.5 points at scale 2";
        EXPECT_EQ(height, 16u);
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[2], 0) << "the first row is the top one";
        const size_t lastRow = static_cast<size_t>(height - 1) * width * 4u;
        EXPECT_EQ(rgba[lastRow], 0);
        EXPECT_EQ(rgba[lastRow + 2], 255);

        glDeleteRenderbuffers(1, &renderbuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }

    TEST_F(EAGLContextTest, StorageFailsClearlyForAnEmptyLayerOrAContextNotCurrent)
    {
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        const CAEAGLLayer empty = layerOf(0, 10, 2);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, &empty));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no pixels"), std::string::npos);
        EXPECT_FALSE(m_context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
        glDeleteRenderbuffers(1, &renderbuffer);

        EAGLContext::setCurrentContext(nullptr);
        const CAEAGLLayer layer = layerOf(4, 4, 1);
        EXPECT_FALSE(m_context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
        EXPECT_FALSE(m_context->presentRenderbuffer(GL_RENDERBUFFER));
        EXPECT_EQ(m_context->getPresentCount(), 0u);
    }
}
