#pragma once

#include "core/containers/BaseSacVector.h"
#include "render/GFXAdapter.h"

#include <cstdint>

namespace TYG
{
    /// The OpenGL ES 2 graphics adapter. Draws with GL into the screen frame buffer while a GL
    /// context is current on the calling thread; without one (tests without GL) the frame is an
    /// RGBA8 image in memory that beginDisplay() clears and a screenshot copies.
    class GFXAdapter_OpenGLES2 : public GFXAdapter
    {
    public:
        GFXAdapter_OpenGLES2();
        ~GFXAdapter_OpenGLES2() override;

        /// Stores the window handle (not owned) and succeeds.
        bool createDevice(bool fullscreen, void* window) override;
        void* getWindowHandle() const { return m_window; }

        String8 getRendererName() const override;
        /// Per-frame begin: binds the screen frame buffer.
        void beginFrame();
        /// Clears a frame of the window size to the clear colour.
        void beginDisplay() override;
        /// Reads the screen frame buffer back (window size), rows top first.
        void captureScreenshot() override;

        /// The GL name of the frame buffer that shows on screen; 0 is GL's default one.
        static void setScreenFramebuffer(uint32_t framebuffer);
        static uint32_t getScreenFramebuffer();
        /// True when a GL context is current on this thread.
        static bool isGLCurrent();

    private:
        static inline uint32_t s_screenFramebuffer = 0;

        vector<uint8_t, MemoryId::ID_GFX> m_frame; // RGBA8, window size; used without GL only
        uint32_t m_frameWidth = 0;
        uint32_t m_frameHeight = 0;
        uint8_t m_frameColor[4] = {0, 0, 0, 0}; // what the whole frame holds: nothing draws over it yet
        void* m_window = nullptr; // not owned
    };
}
