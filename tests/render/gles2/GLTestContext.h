#pragma once

// A headless OpenGL ES 2 context for the adapter's tests, made current for each test, with an
// off-screen RGBA8 frame buffer standing in for the screen.

#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace TYG::test
{
    /// Live GL names the test can see, by kind.
    struct GLObjectCounts
    {
        bool operator==(const GLObjectCounts&) const = default;

        uint32_t buffers = 0;
        uint32_t textures = 0;
        uint32_t framebuffers = 0;
        uint32_t renderbuffers = 0;
    };

    inline std::ostream& operator<<(std::ostream& out, const GLObjectCounts& c)
    {
        return out << "{buffers " << c.buffers << ", textures " << c.textures << ", framebuffers " << c.framebuffers
                   << ", renderbuffers " << c.renderbuffers << "}";
    }

    /// Mesa hands out the lowest free names, so the first few thousand hold every live one.
    inline GLObjectCounts countGLObjects()
    {
        GLObjectCounts counts;
        for (GLuint name = 1; name < 4096; ++name)
        {
            counts.buffers += glIsBuffer(name) ? 1 : 0;
            counts.textures += glIsTexture(name) ? 1 : 0;
            counts.framebuffers += glIsFramebuffer(name) ? 1 : 0;
            counts.renderbuffers += glIsRenderbuffer(name) ? 1 : 0;
        }
        return counts;
    }

    class GLTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Before the first EGL call: Mesa would otherwise hand out ES 3.
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            m_context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
            ASSERT_NE(m_context, nullptr);
            ASSERT_TRUE(Sdk::EAGLContext::setCurrentContext(m_context.get()));
            GLCalls::resetCounts();
        }

        void TearDown() override
        {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            if (m_framebuffer != 0)
                glDeleteFramebuffers(1, &m_framebuffer);
            if (m_renderbuffer != 0)
                glDeleteRenderbuffers(1, &m_renderbuffer);
            GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
            Sdk::EAGLContext::setCurrentContext(nullptr);
            m_context.reset();
        }

        /// An RGBA8 colour buffer with depth and stencil of that size, bound and made the screen.
        void makeScreen(uint32_t width, uint32_t height)
        {
            glGenFramebuffers(1, &m_framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glGenRenderbuffers(1, &m_renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, static_cast<GLsizei>(width),
                                  static_cast<GLsizei>(height));
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffer);
            ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
            GFXAdapter_OpenGLES2::setScreenFramebuffer(m_framebuffer);
        }

        static bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

        std::unique_ptr<Sdk::EAGLContext> m_context;
        GLuint m_framebuffer = 0;
        GLuint m_renderbuffer = 0;
    };
}
