#pragma once

// A headless OpenGL ES 2 context for the adapter's tests, made current for each test on the
// test's thread (which becomes the graphics thread), with off-screen frame buffers standing in
// for the screen and a small colour program to draw with.

#include "core/math/Color.h"
#include "core/thread/ThreadInfo.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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
            m_previousGraphicThread = ThreadInfo::getGraphicThreadId();
            ThreadInfo::setGraphicThreadId(getCurrentThreadId());
            GLCalls::resetCounts();
        }

        void TearDown() override
        {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            if (m_program != 0)
                glDeleteProgram(m_program);
            if (m_framebuffer != 0)
                glDeleteFramebuffers(1, &m_framebuffer);
            if (m_renderbuffer != 0)
                glDeleteRenderbuffers(1, &m_renderbuffer);
            GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
            ThreadInfo::setGraphicThreadId(m_previousGraphicThread);
            Sdk::EAGLContext::setCurrentContext(nullptr);
            m_context.reset();
        }

        /// An RGBA8 colour buffer with depth and stencil of that size, bound and made the screen;
        /// it replaces the screen made before, so a test can draw at its own size.
        void makeScreen(uint32_t width, uint32_t height)
        {
            if (m_framebuffer != 0)
                glDeleteFramebuffers(1, &m_framebuffer);
            if (m_renderbuffer != 0)
                glDeleteRenderbuffers(1, &m_renderbuffer);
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

        /// A running device on a new screen of that size, as the framework opens it: attached,
        /// initialised, its main render buffers bound, drawing with the default parameters and a
        /// white global colour. Check HasFatalFailure after it.
        void startDevice(GFXAdapter_OpenGLES2& adapter, uint32_t width, uint32_t height)
        {
            makeScreen(width, height);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            adapter.setResolution(width, height, false);
            ASSERT_TRUE(adapter.attachWindow(false, nullptr));
            adapter.init();
            ASSERT_TRUE(adapter.areDeviceResourcesAlive());
            adapter.bindMainRenderBuffers();
            adapter.setDefaultGFXPrimitiveParam();
            adapter.setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            adapter.setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        }

        static bool isEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

        static constexpr int kSize = 8;
        static uint64_t calls(GLCalls::Entry entry) { return GLCalls::getCount(entry); }

        /// A kSize x kSize frame buffer cleared to opaque black, bound with its viewport.
        void makeTarget()
        {
            glGenRenderbuffers(1, &m_renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kSize, kSize);
            glGenFramebuffers(1, &m_framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffer);
            ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
            glViewport(0, 0, kSize, kSize);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }

        /// Position at location 0 and colour at location 1, drawn as they come.
        void useColourProgram()
        {
            static const char* const kVertex = "attribute vec4 a_xPOSITION;\n"
                                               "attribute vec4 a_xCOLOR0;\n"
                                               "varying vec4 v_color;\n"
                                               "void main() { gl_Position = vec4(a_xPOSITION.xyz, 1.0); v_color = a_xCOLOR0; }\n";
            static const char* const kPixel = "precision mediump float;\n"
                                              "varying vec4 v_color;\n"
                                              "void main() { gl_FragColor = v_color; }\n";
            m_program = glCreateProgram();
            const GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
            const GLuint ps = compile(GL_FRAGMENT_SHADER, kPixel);
            glAttachShader(m_program, vs);
            glAttachShader(m_program, ps);
            glBindAttribLocation(m_program, 0, "a_xPOSITION");
            glBindAttribLocation(m_program, 1, "a_xCOLOR0");
            glLinkProgram(m_program);
            glDeleteShader(vs);
            glDeleteShader(ps);
            GLint linked = 0;
            glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
            ASSERT_EQ(linked, GL_TRUE);
            glUseProgram(m_program);
        }

        /// RGBA of the pixel at (x, y), GL's y upwards.
        static std::array<uint8_t, 4> pixel(int x, int y)
        {
            std::array<uint8_t, 4> rgba{};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            return rgba;
        }

    private:
        static GLuint compile(GLenum kind, const char* text)
        {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            GLint compiled = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            EXPECT_EQ(compiled, GL_TRUE) << text;
            return shader;
        }

        std::unique_ptr<Sdk::EAGLContext> m_context;
        uint32_t m_previousGraphicThread = 0;
        GLuint m_program = 0;

    protected:
        GLuint m_framebuffer = 0;
        GLuint m_renderbuffer = 0;
    };

    /// Format 3: position and colour, 16 bytes.
    struct VertexPC
    {
        float x, y, z;
        uint8_t rgba[4];
    };
    static_assert(sizeof(VertexPC) == 16);

    /// A full-height rectangle from left to right (clip space) as a triangle strip, in one colour.
    inline std::array<VertexPC, 4> rectangle(float left, float right, uint8_t r, uint8_t g, uint8_t b)
    {
        return {{{left, -1, 0, {r, g, b, 255}},
                 {right, -1, 0, {r, g, b, 255}},
                 {left, 1, 0, {r, g, b, 255}},
                 {right, 1, 0, {r, g, b, 255}}}};
    }
}
