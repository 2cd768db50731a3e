#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "render/ZListManager.h"

#include <cstdint>

namespace TYG
{
    class View;

    /// The graphics adapter; the platform's device adapter derives from it. Least form: the
    /// frame's settings and the screen rectangle; the base draws nothing.
    class GFXAdapter : public TemplateSingleton<GFXAdapter>
    {
    public:
        GFXAdapter();
        GFXAdapter(const GFXAdapter&) = delete;
        GFXAdapter& operator=(const GFXAdapter&) = delete;
        virtual ~GFXAdapter();

        /// Releases the device's resources at shut-down; the device adapter overrides it.
        virtual void destroyResources() {}
        /// Releases the device itself, right before the adapter is deleted.
        virtual void destroyDevice() {}

        /// The native window handle is not owned. The base has no device: false.
        virtual bool createDevice(bool fullscreen, void* window);
        /// Called after a successful createDevice().
        virtual void setDeviceSize(uint32_t width, uint32_t height);
        virtual void initDevice();
        /// The end-of-frame step of the system adapter's present.
        virtual void endFrame();
        virtual bool isDeviceLost() const { return false; }
        /// Called by setResolution() when the window size changed or a resize is forced.
        virtual void resize(uint32_t newWidth, uint32_t oldWidth, bool force);

        virtual void restoreGameUI2DCamera();
        virtual void beginDisplay();
        virtual void endDisplay();
        virtual void beginViewRendering();
        virtual void endViewRendering();
        virtual void beginViewDraw(View* view);
        virtual void endViewDraw(View* view);
        virtual bool skipViewDraw(View*) { return false; }
        /// Empty for the base adapter.
        virtual String8 getRendererName() const;
        virtual void onFrameEnd();
        virtual void beginScreenshot();
        /// Copies the frame being drawn into the capture that getScreenshot() answers.
        virtual void captureScreenshot();

        void renderPasses(View* view);
        void drawZLists(View* view);
        void draw2D(View* view);
        void setupView(View* view);
        void presentFrame();
        /// Frames presented since the adapter was made.
        uint32_t getPresentedFrameCount() const { return m_presentedFrameCount; }

        /// Owned by the adapter; lives as long as it.
        GFX_ZlistManager& getZListManager() { return m_zListManager; }

        /// Stores the window size and makes the 2D screen box the window; calls resize() when the
        /// size changed or force is set.
        void setResolution(uint32_t width, uint32_t height, bool force);
        /// Pixels; 0 before the first setResolution().
        uint32_t getWindowWidth() const { return m_windowWidth; }
        uint32_t getWindowHeight() const { return m_windowHeight; }

        /// In the units of 2D objects' boxes.
        const AABB& getScreenAABB() const { return m_screenAABB; }
        void setScreenAABB(const AABB& box) { m_screenAABB = box; }

        void setWaitVBL(bool wait) { m_waitVBL = wait; }
        bool isWaitVBL() const { return m_waitVBL; }
        /// The measured frames per second.
        void setfPs(float fps) { m_fPs = fps; }
        float getfPs() const { return m_fPs; }
        /// Where the shaders are read from.
        void setShaderFolder(const String8& folder) { m_shaderFolder = folder; }
        const String8& getShaderFolder() const { return m_shaderFolder; }

        /// Hz.
        float getRefreshRate() const { return m_refreshRate; }
        void setRefreshRate(float rate) { m_refreshRate = rate; }

        void requestScreenshot() { m_screenshotRequested = true; }
        bool isScreenshotRequested() const { return m_screenshotRequested; }
        void clearScreenshotRequest() { m_screenshotRequested = false; }

        bool is2DRenderingDisabled() const { return m_2DRenderingDisabled; }
        void set2DRenderingDisabled(bool disabled) { m_2DRenderingDisabled = disabled; }

        /// Channels nominally 0..1.
        void setClearColor(float r, float g, float b, float a) { m_clearColor = Color(a, r, g, b); }
        const Color& getClearColor() const { return m_clearColor; }

        /// The last captured image, RGBA8 rows top first; false (outputs untouched) when none.
        /// The pixels stay valid until the next capture.
        bool getScreenshot(const uint8_t*& rgba, uint32_t& width, uint32_t& height) const;

    protected:
        /// Replaces the capture with width * height RGBA8 pixels; false when memory runs out.
        bool storeScreenshot(const uint8_t* rgba, uint32_t width, uint32_t height);

    private:
        AABB m_screenAABB;
        GFX_ZlistManager m_zListManager;
        String8 m_shaderFolder;
        Color m_clearColor;
        vector<uint8_t, MemoryId::ID_ARCHIVE> m_screenshot; // id 59: the screenshot buffer's
        uint32_t m_screenshotWidth = 0;
        uint32_t m_screenshotHeight = 0;
        uint32_t m_windowWidth = 0;
        uint32_t m_windowHeight = 0;
        uint32_t m_presentedFrameCount = 0;
        float m_refreshRate = 60.0f;
        float m_fPs = 0.0f;
        bool m_waitVBL = false;
        bool m_screenshotRequested = false;
        bool m_2DRenderingDisabled = false;
    };
}
