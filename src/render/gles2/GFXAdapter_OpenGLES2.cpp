#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/gles2/GLCalls.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        uint8_t toByte(float channel)
        {
            if (!(channel > 0.0f)) // NaN too
                return 0;
            if (channel >= 1.0f)
                return 255;
            return static_cast<uint8_t>(channel * 255.0f + 0.5f);
        }
    }

    GFXAdapter_OpenGLES2::GFXAdapter_OpenGLES2() = default;
    GFXAdapter_OpenGLES2::~GFXAdapter_OpenGLES2() = default;

    bool GFXAdapter_OpenGLES2::attachWindow(bool, void* window)
    {
        m_window = window;
        return true;
    }

    void GFXAdapter_OpenGLES2::init()
    {
        createDefaultTextures();
        createPatchGridBuffers();
        getVertexBufferManager().createSharedVertexBuffer();
    }

    void GFXAdapter_OpenGLES2::destroyResources()
    {
        GFXAdapter::destroyResources();
        getVertexBufferManager().releaseSharedVertexBuffer();
    }

    String8 GFXAdapter_OpenGLES2::getAdapterName() const
    {
        return String8("OpenGLES2");
    }

    void GFXAdapter_OpenGLES2::setScreenFramebuffer(uint32_t framebuffer)
    {
        s_screenFramebuffer = framebuffer;
    }

    uint32_t GFXAdapter_OpenGLES2::getScreenFramebuffer()
    {
        return s_screenFramebuffer;
    }

    bool GFXAdapter_OpenGLES2::isGLCurrent()
    {
        // GL's dispatch answers null for every string while no context is current.
        return TYG_GL(glGetString, GL_VERSION) != nullptr;
    }

    void GFXAdapter_OpenGLES2::update(float dt)
    {
        GFXAdapter::update(dt);
        clearScreen();
    }

    void GFXAdapter_OpenGLES2::endDisplay()
    {
        GFXAdapter::endDisplay();
        resetSceneResolvedFlag();
    }

    void GFXAdapter_OpenGLES2::clearScreen()
    {
        const uint32_t width = getWindowWidth();
        const uint32_t height = getWindowHeight();
        const Color& clear = m_screenClearColor;
        if (isGLCurrent())
        {
            TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_screenFramebuffer);
            TYG_GL(glViewport, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
            // A scissor left on by earlier drawing would clear only part of the frame.
            TYG_GL(glDisable, GL_SCISSOR_TEST);
            TYG_GL(glClearColor, clear.getRed(), clear.getGreen(), clear.getBlue(), clear.getAlpha());
            TYG_GL(glClear, GL_COLOR_BUFFER_BIT);
            return;
        }
        const uint8_t rgba[4] = {toByte(clear.getRed()), toByte(clear.getGreen()), toByte(clear.getBlue()),
                                 toByte(clear.getAlpha())};
        const uint64_t pixelCount = static_cast<uint64_t>(width) * height;
        const bool sameFrame = width == m_frameWidth && height == m_frameHeight && m_frame.size() == pixelCount * 4u &&
                               std::memcmp(rgba, m_frameColor, sizeof(rgba)) == 0;
        // Nothing draws over the clear yet, so an unchanged frame needs no refill.
        if (sameFrame)
            return;
        if (!m_frame.resize(pixelCount * 4u))
        {
            m_frame.clear();
            m_frameWidth = 0;
            m_frameHeight = 0;
            return;
        }
        m_frameWidth = width;
        m_frameHeight = height;
        std::memcpy(m_frameColor, rgba, sizeof(rgba));
        uint8_t* pixel = m_frame.data();
        for (uint64_t i = 0; i < pixelCount; ++i, pixel += 4)
            std::memcpy(pixel, rgba, sizeof(rgba));
    }

    void GFXAdapter_OpenGLES2::takeScreenshot()
    {
        if (!isGLCurrent())
        {
            storeScreenshot(m_frame.data(), m_frameWidth, m_frameHeight);
            return;
        }
        const uint32_t width = getWindowWidth();
        const uint32_t height = getWindowHeight();
        TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_screenFramebuffer);
        if (width == 0 || height == 0 || TYG_GL(glCheckFramebufferStatus, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return;
        const uint64_t rowBytes = static_cast<uint64_t>(width) * 4u;
        vector<uint8_t, MemoryId::ID_GFX> pixels;
        vector<uint8_t, MemoryId::ID_GFX> row;
        if (!pixels.resize(rowBytes * height) || !row.resize(rowBytes))
            return;
        // Errors left by earlier calls must not read as this read's (GL keeps a few flags).
        for (int i = 0; i < 8 && TYG_GL(glGetError) != GL_NO_ERROR; ++i)
        {
        }
        TYG_GL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
        TYG_GL(glReadPixels, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        if (TYG_GL(glGetError) != GL_NO_ERROR)
            return;
        // GL's first row is the bottom one; the capture's is the top one.
        for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        {
            uint8_t* upper = pixels.data() + top * rowBytes;
            uint8_t* lower = pixels.data() + bottom * rowBytes;
            std::memcpy(row.data(), upper, rowBytes);
            std::memcpy(upper, lower, rowBytes);
            std::memcpy(lower, row.data(), rowBytes);
        }
        storeScreenshot(pixels.data(), width, height);
    }
}
