#include "render/gles2/GFXAdapter_OpenGLES2.h"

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

    bool GFXAdapter_OpenGLES2::createDevice(bool, void* window)
    {
        m_window = window;
        return true;
    }

    String8 GFXAdapter_OpenGLES2::getRendererName() const
    {
        return String8("OpenGLES2");
    }

    // Binds the main frame buffer once GL drawing exists.
    void GFXAdapter_OpenGLES2::beginFrame() {}

    void GFXAdapter_OpenGLES2::beginDisplay()
    {
        const uint32_t width = getWindowWidth();
        const uint32_t height = getWindowHeight();
        const Color& clear = getClearColor();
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

    void GFXAdapter_OpenGLES2::captureScreenshot()
    {
        storeScreenshot(m_frame.data(), m_frameWidth, m_frameHeight);
    }
}
