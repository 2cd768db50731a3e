#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Color.h"
#include "render/GFXAdapter.h"

#include <cstdint>

namespace TYG
{
    /// The OpenGL ES 2 graphics adapter. Draws with GL into the screen frame buffer while a GL
    /// context is current on the calling thread; without one (tests without GL) the frame is an
    /// RGBA8 image in memory that update() clears and a screenshot copies.
    class GFXAdapter_OpenGLES2 : public GFXAdapter
    {
    public:
        GFXAdapter_OpenGLES2();
        ~GFXAdapter_OpenGLES2() override;

        /// Stores the window handle (not owned) and succeeds.
        bool attachWindow(bool fullscreen, void* window) override;
        void* getWindowHandle() const { return m_window; }
        void init() override;
        void destroyResources() override;
        String8 getAdapterName() const override;
        WorldViewProj* getWorldViewProjMatrix() override { return &worldViewProj(); }
        /// The base's frame start, then a frame of the window size cleared to the screen clear colour.
        void update(float dt) override;
        /// The base's frame end; the next frame starts with an unresolved scene.
        void endDisplay() override;
        /// Reads the screen frame buffer back (window size), rows top first.
        void takeScreenshot() override;
        // No shader is bound yet: the constants have nowhere to go.
        void setVertexShaderConstantF(uint32_t, const float*, uint32_t) override {}
        void setPixelShaderConstantF(uint32_t, const float*, uint32_t) override {}
        void drawViewFrame(View*) override {}

        /// What the whole screen is cleared to at the start of a frame; channels nominally 0..1.
        void setScreenClearColor(const Color& color) { m_screenClearColor = color; }
        const Color& getScreenClearColor() const { return m_screenClearColor; }

        /// The GL name of the frame buffer that shows on screen; 0 is GL's default one.
        static void setScreenFramebuffer(uint32_t framebuffer);
        static uint32_t getScreenFramebuffer();
        /// True when a GL context is current on this thread.
        static bool isGLCurrent();

        // ---- Render buffers, frame buffers and pass targets ----

        // ---- Vertex and index buffers, deferred GL work, vertex streams ----

        // ---- Textures ----

    private:
        void clearScreen();

        static inline uint32_t s_screenFramebuffer = 0;

        Color m_screenClearColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
        vector<uint8_t, MemoryId::ID_GFX> m_frame; // RGBA8, window size; used without GL only
        uint32_t m_frameWidth = 0;
        uint32_t m_frameHeight = 0;
        uint8_t m_frameColor[4] = {0, 0, 0, 0}; // what the whole frame holds: nothing draws over it yet
        void* m_window = nullptr; // not owned

        // ---- Render buffers, frame buffers and pass targets: members ----

        // ---- Vertex and index buffers, deferred GL work, vertex streams: members ----

        // ---- Textures: members ----
    };
}
