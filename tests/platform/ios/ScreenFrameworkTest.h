#pragma once

#include "CoreShaderPacks.h"
#include "FrameworkTestEnv.h"

#include "platform/sdk/OpenGLES/EAGLContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace TYG::Test
{
    /// A framework test with a real GLES2 context and a colour buffer as the screen (1280x720
    /// unless the test asks for another size).
    class ScreenFrameworkTest : public FrameworkTest
    {
    protected:
        static constexpr uint32_t kScreenWidth = 1280;
        static constexpr uint32_t kScreenHeight = 720;

        ScreenFrameworkTest() = default;
        ScreenFrameworkTest(uint32_t width, uint32_t height) : m_screenWidth(width), m_screenHeight(height) {}

        void SetUp() override
        {
            FrameworkTest::SetUp();
            ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            m_context.reset(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
            ASSERT_NE(m_context, nullptr);
            ASSERT_TRUE(Sdk::EAGLContext::setCurrentContext(m_context.get()));
            glGenFramebuffers(1, &m_framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glGenRenderbuffers(1, &m_renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, m_screenWidth, m_screenHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffer);
            ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
            setMainFramebuffer(m_framebuffer, m_screenWidth, m_screenHeight);
            setFrameBufferSize(m_screenWidth, m_screenHeight);
        }

        void TearDown() override
        {
            // The engine's GL objects go while their context is current.
            shutdownEngine();
            GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
            glDeleteFramebuffers(1, &m_framebuffer);
            glDeleteRenderbuffers(1, &m_renderbuffer);
            Sdk::EAGLContext::setCurrentContext(nullptr);
            m_context.reset();
            FrameworkTest::TearDown();
        }

        /// The tracing stand-ins, with the shader packs in the file manager the device loads from.
        static void installAdapters()
        {
            AdapterRegistry* registry = AdapterRegistry::createInstance();
            ASSERT_NE(registry, nullptr);
            registry->registerCreator("FileManager_TYG", [] {
                auto* files = new (MemoryId::ID_MANAGERS) TracingFileManager();
                putShaderPacks(*files, TYG_SHADER_PACK_DIR);
                Singletons::get()->setFileManager(files, true);
            });
            registry->registerCreator("SystemAdapter_iOS", [] {
                Singletons::get()->setSystemAdapter(new (MemoryId::ID_MANAGERS) TracingSystemAdapter(), true);
            });
            registry->registerCreator("GFXAdapter_OpenGLES2", [] {
                Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) TracingGFXAdapter(), true);
            });
        }

        const uint32_t m_screenWidth = kScreenWidth;
        const uint32_t m_screenHeight = kScreenHeight;
        std::unique_ptr<Sdk::EAGLContext> m_context;
        GLuint m_framebuffer = 0;
        GLuint m_renderbuffer = 0;
    };
}
