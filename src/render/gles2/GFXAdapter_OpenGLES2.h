#pragma once

#include "core/containers/BaseSacVector.h"
#include "render/GFXAdapter.h"

#include <cstdint>

namespace TYG
{
    /// The OpenGL ES 2 graphics adapter. Least form until GL lands: the frame is an RGB8 image
    /// in memory that beginDisplay() clears and a screenshot copies.
    class GFXAdapter_OpenGLES2 : public GFXAdapter
    {
    public:
        GFXAdapter_OpenGLES2();
        ~GFXAdapter_OpenGLES2() override;

        /// Stores the window handle (not owned) and succeeds.
        bool createDevice(bool fullscreen, void* window) override;
        void* getWindowHandle() const { return m_window; }

        String8 getRendererName() const override;
        /// Per-frame begin.
        void beginFrame();
        /// Clears a frame of the window size to the clear colour.
        void beginDisplay() override;
        void captureScreenshot() override;

    private:
        vector<uint8_t, MemoryId::ID_GFX> m_frame; // RGB8, window size
        uint32_t m_frameWidth = 0;
        uint32_t m_frameHeight = 0;
        uint8_t m_frameColor[4] = {0, 0, 0, 0}; // what the whole frame holds: nothing draws over it yet
        void* m_window = nullptr; // not owned
    };
}
