#pragma once

#include "core/math/Color.h"
#include "render/GFXAdapter_Common.h"
#include "render/Viewport.h"

#include <cstdint>

namespace TYG
{
    /// The OpenGL ES 2 graphics adapter: the only engine code that calls GL, always on the
    /// graphics thread with the application's GL context current. Device resources (render
    /// buffers, the shared dynamic vertex buffer, the capture buffer) live from init() to
    /// destroyResources() and are dropped and rebuilt while the application is in the background.
    class GFXAdapter_OpenGLES2 : public GFXAdapter_Common<GFXAdapter_OpenGLES2>
    {
    public:
        /// A rectangle of pixels, top-left origin: right and bottom are exclusive.
        struct Rect
        {
            int32_t left = 0;
            int32_t top = 0;
            int32_t right = 0;
            int32_t bottom = 0;
        };

        struct BlendControl
        {
            bool operator==(const BlendControl&) const = default;

            uint32_t srcBlend = 0;
            uint32_t dstBlend = 0;
            uint32_t blendOp = 0;
            bool separateAlpha = false;
            uint32_t srcBlendAlpha = 0;
            uint32_t dstBlendAlpha = 0;
            uint32_t blendOpAlpha = 0; // kept and compared; GL ES 2 is given one equation for both
        };

        struct DepthStencilControl
        {
            bool operator==(const DepthStencilControl&) const = default;

            bool depthTest = false;
            bool depthWrite = false;
            uint32_t depthFunc = 0x0207; // GL_ALWAYS
            bool stencilEnable = false;
            uint32_t stencilFunc = 0x0200; // GL_NEVER
            uint32_t stencilPassOp = 0x1E00; // GL_KEEP
            uint32_t stencilDepthFailOp = 0x1E00;
            uint32_t stencilFailOp = 0x1E00;
            uint8_t stencilRef = 0;
            uint8_t stencilReadMask = 0;
            uint8_t stencilWriteMask = 0;
        };

        /// GL ES 2 has no fixed alpha test: this only mirrors what the shaders are told.
        struct AlphaTest
        {
            bool operator==(const AlphaTest&) const = default;

            bool enabled = false;
            float reference = 0.0f;
        };

        /// The blend, depth-stencil and alpha-test states last sent to GL; a send that matches
        /// them issues no GL call unless forced.
        struct RenderStates
        {
            // Values no real state uses, so each first send reaches GL even before init's forced one.
            RenderStates();

            void SetBlendControl(const BlendControl& blendControl, bool force);
            void SetDepthStencilControl(const DepthStencilControl& depthStencil, bool force);
            void SetAlphaTest(const AlphaTest& alphaTest, bool force);
            /// Re-sends depth-stencil and alpha test (not the blend) after GL was changed behind them.
            void flush();

            BlendControl blend;
            DepthStencilControl depthStencil;
            AlphaTest alphaTest;
        };

        struct RasterizeControl
        {
            /// Front face GL_CW, no culling.
            void setDefault();
            void setFrontFaceMode(uint32_t frontFace);
            /// 0: no culling, else GL_BACK or GL_FRONT.
            void setCullMode(uint32_t cullMode);
            /// Sends front face and culling when something changed since the last send.
            void sendRasterizeControl();

            uint32_t frontFace = 0x0900; // GL_CW
            uint32_t cullMode = 0;
            bool dirty = true;
        };

        GFXAdapter_OpenGLES2();
        ~GFXAdapter_OpenGLES2() override;

        // ---- Device and life cycle ----

        /// Stores the window handle (not owned) and succeeds; the flag means nothing here.
        bool attachWindow(bool fullscreen, void* window) override;
        void* getWindowHandle() const { return m_window; }
        /// Once, after attachWindow, with the GL context current: makes the device resources and
        /// sends every cached state once.
        void init() override;
        /// Shut-down: releases what init and restoreDeviceResources made.
        void destroyResources() override;
        /// Entering the background: drops the device resources; nothing when already dropped.
        void releaseDeviceResources();
        /// Back in the foreground: rebuilds them; nothing when they are alive.
        void restoreDeviceResources();
        /// The capture buffer exists exactly while the device resources are alive.
        bool areDeviceResourcesAlive() const { return m_captureBuffer != nullptr; }
        uint32_t getCaptureWidth() const { return m_captureWidth; }
        uint32_t getCaptureHeight() const { return m_captureHeight; }
        /// Whole-word search of the GL extension string; an empty name or one with a blank is never
        /// supported, nor is anything while no GL context is current.
        static bool isExtensionSupported(const char* name);
        /// The same search in a blank-separated list; a null list holds nothing.
        static bool isExtensionInList(const char* list, const char* name);
        bool hasS3TC() const { return m_hasS3TC; }
        /// 16-bit targets and the scene drawn straight to the screen; nothing sets it yet.
        bool isLowQualityTargets() const { return m_lowQualityTargets; }
        String8 getAdapterName() const override;
        WorldViewProj* getWorldViewProjMatrix() override { return &worldViewProj(); }

        // ---- Frame ----

        /// The base's frame start, then the screen cleared to the screen clear colour.
        void update(float dt) override;
        /// The base's frame end; the next frame starts with an unresolved scene.
        void endDisplay() override;
        /// Clears depth and stencil, and colour unless the view is an on-screen viewport view.
        void beginView(View* view) override;
        /// The benchmark when enabled, then the view's frame.
        void endView(View* view) override;
        /// Clears the main pass target for the view with the clear colour at alpha 0.
        void clearCurrentView(View& view);
        /// The system adapter's present step: the scene reaches the screen. The platform layer
        /// swaps afterwards.
        void present();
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

        // ---- GL state caches ----

        void enableScissorTest();
        void disableScissorTest();
        /// unit is the GL enum (GL_TEXTURE0 + n).
        void setActiveTexture(uint32_t unit);

        // ---- Benchmark: a fill-rate test over the first eleven frames once enabled ----

        void setBenchEnabled(bool enabled) { m_benchEnabled = enabled; }
        bool isBenchEnable() const { return m_benchEnabled; }
        bool isBenchOver() const { return m_benchFrameCount > 10; }
        uint32_t getBenchFrameCount() const { return m_benchFrameCount; }
        /// Ten times the seconds the benchmark frames took.
        double getBenchAccumulated() const { return m_benchAccumulated; }
        void runBenchmark();

        // ---- Render states, viewport, scissor and clear ----

        /// flags: 1 colour, 2 depth, 4 stencil; 0 issues no GL call.
        void clear(uint32_t flags, float red, float green, float blue, float alpha) override;
        void setDepthTestWrite(bool test, bool write) override;
        /// No depth bias on this device: the bias is ignored.
        void setDepthTestWriteBias(bool test, bool write, float bias) override;
        void setDepthWrite(bool write) override;
        /// func: a GL comparison enum.
        void setDepthFunc(uint32_t func) override;
        void setDepthTest(bool test) override;
        /// Bits 0 to 3: red, green, blue, alpha writes.
        void applyColorMask(uint8_t colorMask) override;
        /// Sends the wanted depth-stencil state when it differs from what GL has.
        void SendDepthParams();
        /// Engine comparison codes are GL's own (0x200..0x206); anything else is GL_ALWAYS.
        static uint32_t getCmpFunc(uint32_t engineFunc);
        /// Engine stencil operations 2..8 to GL; anything else (1 is keep) is GL_KEEP.
        static uint32_t getStencilOp(uint32_t engineOp);
        /// Pixels of the bound target, top-left origin; GL gets it flipped against the target height.
        void setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        void setViewport(const Rect& rect);
        void setViewportRect(int32_t x, int32_t y, int32_t width, int32_t height);
        void getCurrentViewport(Viewport& out) override;
        const Viewport& getViewport() const { return m_viewport; }
        const Viewport& getMainPassViewport() const { return m_mainPassViewport; }
        /// Window pixels, top-left origin.
        void setScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        /// Null turns scissoring off.
        void setScissorRect(const Rect* rect);
        RenderStates& getRenderStates() { return m_renderStates; }
        DepthStencilControl& getWantedDepthStencil() { return m_wantedDepthStencil; }
        RasterizeControl& getRasterizeControl() { return m_rasterizeControl; }
        /// Size of the bound render target in pixels.
        uint32_t getTargetWidth() const { return m_targetWidth; }
        uint32_t getTargetHeight() const { return m_targetHeight; }
        void setTargetSize(uint32_t width, uint32_t height)
        {
            m_targetWidth = width;
            m_targetHeight = height;
        }

        // ---- Render buffers, frame buffers and pass targets ----

        // ---- Vertex and index buffers, deferred GL work, vertex streams ----

        // ---- Textures ----

    private:
        static constexpr uint32_t kCaptureWidth = 800;
        static constexpr uint32_t kCaptureHeight = 600;

        /// init's default states: rasterize control reset and sent.
        void initDefaultStates();
        /// Every draw-call state sent once with force, so the caches and GL agree.
        void sendAllDrawCallStates();
        bool allocateCaptureBuffer();
        void freeCaptureBuffer();
        void clearScreen();

        static inline uint32_t s_screenFramebuffer = 0;

        Color m_screenClearColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
        uint8_t* m_captureBuffer = nullptr; // owned, captureWidth x captureHeight RGBA8; null while resources are dropped
        uint32_t m_captureWidth = kCaptureWidth;
        uint32_t m_captureHeight = kCaptureHeight;
        uint32_t m_benchFrameCount = 0;
        double m_benchLastTime = 0.0; // seconds
        double m_benchAccumulated = 0.0;
        bool m_benchEnabled = false;
        void* m_window = nullptr; // not owned
        int32_t m_scissorTestState = -1; // -1 not sent yet, 0 disabled, 1 enabled
        uint32_t m_activeTextureUnit = 0xFFFFFFFFu; // not sent yet
        // What glViewport last got; GL y.
        uint32_t m_lastViewportX = 0;
        uint32_t m_lastViewportY = 0;
        uint32_t m_lastViewportW = 0;
        uint32_t m_lastViewportH = 0;
        RenderStates m_renderStates;
        uint32_t m_targetWidth = 1280;
        uint32_t m_targetHeight = 720;
        bool m_hasS3TC = false;
        uint8_t m_colorWriteMask = 0xFF; // not a mask: the first applyColorMask always reaches GL
        Viewport m_viewport;
        Viewport m_mainPassViewport;
        DepthStencilControl m_wantedDepthStencil;
        RasterizeControl m_rasterizeControl;
        bool m_lowQualityTargets = false;

        // ---- Render buffers, frame buffers and pass targets: members ----

        // ---- Vertex and index buffers, deferred GL work, vertex streams: members ----

        // ---- Textures: members ----
    };
}
