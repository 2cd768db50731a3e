#include "render/GFXAdapter.h"

#include <cstring>

namespace TYG
{
    // The reference screen until the platform layer tells the real one.
    GFXAdapter::GFXAdapter() : m_screenAABB(Vec2d(0.0f, 0.0f), Vec2d(1024.0f, 768.0f)) {}

    GFXAdapter::~GFXAdapter()
    {
        releasePatchGridArrays();
    }

    bool GFXAdapter::createDevice(bool, void*)
    {
        return false;
    }

    void GFXAdapter::setDeviceSize(uint32_t, uint32_t) {}
    void GFXAdapter::initDevice() {}
    void GFXAdapter::endFrame() {}
    void GFXAdapter::resize(uint32_t, uint32_t, bool) {}

    void GFXAdapter::restoreGameUI2DCamera() {}
    void GFXAdapter::beginDisplay() {}
    void GFXAdapter::endDisplay() {}
    void GFXAdapter::beginViewRendering() {}
    void GFXAdapter::endViewRendering() {}
    void GFXAdapter::beginViewDraw(View*) {}
    void GFXAdapter::endViewDraw(View*) {}

    String8 GFXAdapter::getRendererName() const
    {
        return String8();
    }

    void GFXAdapter::onFrameEnd() {}
    void GFXAdapter::beginScreenshot() {}
    void GFXAdapter::captureScreenshot() {}

    void GFXAdapter::renderPasses(View*) {}
    void GFXAdapter::drawZLists(View*) {}
    void GFXAdapter::draw2D(View*) {}
    void GFXAdapter::setupView(View*) {}

    void GFXAdapter::presentFrame()
    {
        ++m_presentedFrameCount;
    }

    void GFXAdapter::setResolution(uint32_t width, uint32_t height, bool force)
    {
        const uint32_t oldWidth = m_windowWidth;
        const bool changed = width != m_windowWidth || height != m_windowHeight;
        m_windowWidth = width;
        m_windowHeight = height;
        m_screenAABB = AABB(Vec2d(0.0f, 0.0f), Vec2d(static_cast<float>(width), static_cast<float>(height)));
        if (changed || force)
            resize(width, oldWidth, force);
    }

    bool GFXAdapter::getScreenshot(const uint8_t*& rgba, uint32_t& width, uint32_t& height) const
    {
        if (m_screenshot.size() == 0)
            return false;
        rgba = m_screenshot.data();
        width = m_screenshotWidth;
        height = m_screenshotHeight;
        return true;
    }

    bool GFXAdapter::storeScreenshot(const uint8_t* rgba, uint32_t width, uint32_t height)
    {
        const uint64_t byteCount = static_cast<uint64_t>(width) * height * 4u;
        if (rgba == nullptr || byteCount == 0)
        {
            m_screenshot.clear();
            m_screenshotWidth = 0;
            m_screenshotHeight = 0;
            return false;
        }
        if (!m_screenshot.resize(byteCount))
            return false;
        std::memcpy(m_screenshot.data(), rgba, byteCount);
        m_screenshotWidth = width;
        m_screenshotHeight = height;
        return true;
    }
}
