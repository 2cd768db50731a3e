#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "render/VertexBufferManager.h"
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
        virtual void destroyResources()
        {
            removeAdapterBuffers();
            flushDelayedBufferReleases();
        }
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
        ZListManager& getZListManager() { return m_zListManager; }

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
        ZListManager m_zListManager;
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

        // ---- Buffers: records through the manager, the shared patch grids and quad indices ----
    public:
        static constexpr uint32_t kPatchGridCount = 11;

        GFXAdapter_VertexBufferManager& getVertexBufferManager() { return m_vertexBufferManager; }
        /// Forwards to the manager; see GFXAdapter_VertexBufferManager.
        TYG_VertexBuffer* createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride, bool dynamic,
                                             uint32_t tag);
        TYG_IndexBuffer* createIndexBuffer(uint32_t count, bool dynamic);
        void removeVertexBuffer(TYG_VertexBuffer* buffer);
        void removeIndexBuffer(TYG_IndexBuffer* buffer);
        void removeVertexBufferDelay(TYG_VertexBuffer* buffer, int32_t frames);
        void removeIndexBufferDelay(TYG_IndexBuffer* buffer, int32_t frames);

        /// Builds the index and vertex buffers of every patch grid not built yet (device set-up).
        virtual void createPatchGridBuffers();
        /// The buffers of the grid of horizontal x vertical divisions. A grid that is not prepared
        /// gives the 1 x 1 grid and rewrites both divisions to 1. Null before createPatchGridBuffers().
        TYG_IndexBuffer* getPatchGridIndexBuffer(uint32_t& horizontal, uint32_t& vertical) const;
        TYG_VertexBuffer* getPatchGridVertexBuffer(uint32_t& horizontal, uint32_t& vertical) const;
        /// Made on first use: 0x8000 indices holding 5461 quads of two triangles over 4 vertices each.
        TYG_IndexBuffer* getQuadIndexBuffer();
        uint32_t getQuadIndexCount() const { return m_quadIndexCount; }
        /// Quad n gets 4n, 4n+1, 4n+2, 4n+2, 4n+3, 4n; indices past the quads are 0.
        void fillQuadIndexBuffer(TYG_IndexBuffer* buffer, uint32_t quadCount);

        // Device work; the base has no device.
        /// Makes the device buffer of buffer->m_size bytes, or queues it (state 2) off the graphics thread.
        virtual void deviceCreateVertexBuffer(TYG_VertexBuffer*) {}
        /// Frees the device buffer and its shadow copy, or queues it (state 3) off the graphics thread.
        virtual void deviceReleaseVertexBuffer(TYG_VertexBuffer*) {}
        /// out gets a writable address of the bytes from offset; the written range is uploaded at unlock.
        virtual void deviceLockVertexBuffer(TYG_VertexBuffer*, void*& /*out*/, uint32_t /*offset*/, uint32_t /*size*/,
                                            uint32_t /*flags*/)
        {
        }
        virtual void deviceUnlockVertexBuffer(TYG_VertexBuffer*) {}
        virtual void bindVertexBuffer(TYG_VertexBuffer*) {}
        virtual void deviceCreateIndexBuffer(TYG_IndexBuffer*) {}
        virtual void deviceReleaseIndexBuffer(TYG_IndexBuffer*) {}
        /// The shadow copy of all the indices; the unlock uploads it whole and frees it.
        virtual void* deviceLockIndexBuffer(TYG_IndexBuffer*) { return nullptr; }
        virtual void deviceUnlockIndexBuffer(TYG_IndexBuffer*) {}
        /// Drops a creation queued off the graphics thread (state 2) that is no longer wanted.
        virtual void cancelPendingVertexBufferCreation(TYG_VertexBuffer*) {}

    protected:
        /// destroyResources' share: removes the patch-grid buffers and the quad index buffer.
        void removeAdapterBuffers();
        /// destroyResources' last step: ten delayed-release updates, so releases delayed up to 9 frames are done.
        void flushDelayedBufferReleases();
        /// releaseManagers' share: removes what destroyResources left and frees the patch-grid arrays.
        void releasePatchGridArrays();

    private:
        GFXAdapter_VertexBufferManager m_vertexBufferManager{*this};
        // kPatchGridCount entries each (memory id 31), indexed like the grid table; null until built.
        TYG_IndexBuffer** m_patchGridIndexBuffers = new (MemoryId::ID_GFX) TYG_IndexBuffer* [kPatchGridCount]();
        TYG_VertexBuffer** m_patchGridVertexBuffers = new (MemoryId::ID_GFX) TYG_VertexBuffer* [kPatchGridCount]();
        TYG_IndexBuffer* m_quadIndexBuffer = nullptr; // null until getQuadIndexBuffer()
        uint32_t m_quadIndexCount = 0;
    };
}
