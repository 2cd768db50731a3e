#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/HashMap.h"
#include "core/math/Color.h"
#include "core/thread/Mutex.h"
#include "render/BasePlatformTexture.h"
#include "render/GFXAdapter_Common.h"
#include "render/RenderTarget.h"
#include "render/ShaderFogParamPS.h"
#include "render/ShaderFogParamVS.h"
#include "render/Viewport.h"

#include <atomic>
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

        /// Stores the window handle (not owned). With a GL context current, answers false when
        /// the device cannot hold the patch entry's vertex constants; the flag means nothing here.
        bool attachWindow(bool fullscreen, void* window) override;
        /// Vertex registers the animation patch entry reads: up to c173 (16 patches from c30, their
        /// corner alphas from c158), over ES 2.0's guaranteed 128.
        static constexpr int32_t kPatchVertexUniformVectors = 174;
        /// False, with a log line naming both numbers, when available (GL_MAX_VERTEX_UNIFORM_VECTORS)
        /// is below kPatchVertexUniformVectors.
        static bool hasEnoughVertexUniformVectors(int32_t available);
        void* getWindowHandle() const { return m_window; }
        /// Once, after attachWindow, with the GL context current: makes the device resources and
        /// sends every cached state once.
        void init() override;
        /// Shut-down: releases what init and restoreDeviceResources made.
        void destroyResources() override;
        /// The device release at shut-down: the queued GL work is done first, so nothing queued
        /// is lost, then the frame-buffer objects go, then the base's managers.
        void releaseManagers() override;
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
        /// 16-bit targets and the scene drawn straight to the screen; nothing in the game sets it.
        bool isLowQualityTargets() const { return m_lowQualityTargets; }
        void setLowQualityTargets(bool low) { m_lowQualityTargets = low; }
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
        /// The viewport set during the main pass; every pass target is drawn at it.
        const Viewport& getMainPassViewport() const { return m_mainPassViewport; }
        void setMainPassViewport(const Viewport& viewport) { m_mainPassViewport = viewport; }
        /// Window pixels, top-left origin.
        void setScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        void clearScissorRect() override { setScissorRect(nullptr); }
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

        // ---- Draw-call states ----

        /// Sends the groups of cache named by mask (every group when forced); mask 0 sends nothing.
        void SetDrawCallState(DrawCallStateCache& cache, uint32_t mask, bool force) override;
        /// The draw's changed groups, then the pass's groups to re-send that the draw left alone.
        void applyDrawCallState(const DrawCallStateCache& draw, const DrawCallStateCache& pass, bool force) override;
        /// The pass's values of every group the draw changed go back to GL.
        void restoreDrawCallState(const DrawCallStateCache& draw, const DrawCallStateCache& pass) override;
        /// mode: GFX_BLENDMODE 1..22 (others are opaque); separate: GFX_ALPHAMASK 0..2 (others none).
        void setAlphaBlendMode(uint32_t mode, uint32_t separate);
        /// Keeps the separate-alpha part last sent.
        void applyBlendMode(uint32_t mode) override { setAlphaBlendMode(mode, m_separateAlphaMode); }
        /// 0 none, 1 back faces, anything else front faces.
        void applyCullMode(uint32_t cullMode) override;
        /// No fill modes on GL ES 2.
        void applyFillMode(uint32_t) override {}
        void applyAlphaTest(bool test) override;
        /// ref in 1/255 steps; 0 turns the shader's test off even while the test is on.
        void applyAlphaRef(uint8_t ref) override;
        /// func: GFX_CMPFUNC. No depth bias on this device: bias is ignored.
        void setDepthState(bool test, bool write, uint32_t func, float bias) override;
        /// func: GFX_CMPFUNC; the operations GFX_STENCILFUNC.
        void setStencilStates(bool test, uint32_t func, uint32_t zPass, uint32_t zFail, uint32_t fail, uint8_t ref,
                              uint8_t readMask, uint8_t writeMask);
        /// The pixel shaders' alpha-test reference, 0..1; 0 means no test.
        float getAlphaTestRef() const { return m_alphaTestRef; }
        /// {equation, source, destination, 0} of the colour, and {equation, source, destination,
        /// separate flag} of the alpha, as the last setAlphaBlendMode chose them.
        const uint32_t (&getBlendMirror() const)[4] { return m_blendMirror; }
        const uint32_t (&getAlphaBlendMirror() const)[4] { return m_alphaBlendMirror; }

    private:
        void sendDrawCallState(const DrawCallStateCache& cache, uint32_t mask, bool force);

        // GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA until the first blend mode is set.
        uint32_t m_blendMirror[4] = {0x8006, 0x0302, 0x0303, 0};
        uint32_t m_alphaBlendMirror[4] = {0x8006, 0x0302, 0x0303, 0};
        uint32_t m_separateAlphaMode = 0; // GFX_ALPHAMASK last sent
        AlphaTest m_alphaTestState; // reference 0..1
        float m_alphaTestRef = 0.0f;

    public:
        // ---- Render buffers, frame buffers and pass targets ----

        /// A GL texture as the device binds it (every texture, render buffer and render target is
        /// one) and the CPU copy that lockTexture handed out. Records use memory id 35.
        class PlatformTexture : public BasePlatformTexture
        {
        public:
            PlatformTexture() = default;
            explicit PlatformTexture(uint32_t glTexture) : m_glTexture(glTexture) {}
            /// Frees a lock buffer still held; the GL name is its owner's to free (once, then 0).
            ~PlatformTexture() override;

            uint32_t m_glTexture = 0; // 0 when none
            void* m_lockBuffer = nullptr; // 16-byte aligned, memory id 35; null while unlocked
            uint32_t m_linearMinFilter = 0x2601; // GL_LINEAR; what a linear bind gives back after a nearest one
            bool m_isNearest = false; // a nearest bind set GL_NEAREST on the name, not yet given back
        };

        /// A colour render buffer: an RGBA texture the passes draw into and later sample.
        class TextureBuffer
        {
        public:
            /// Makes the texture (a texture held before is deleted first); false when GL gave no name.
            bool Init(uint32_t width, uint32_t height, bool lowQuality);
            /// Deletes the texture once and forgets its name; a buffer never created is skipped.
            void release();
            /// Nothing to resolve on this device: the passes draw straight into the texture.
            void Invalidate() {}
            uint32_t getWidth() const { return width; }
            uint32_t getHeight() const { return height; }
            uint32_t getColorBuffer() const { return colorBuffer; }
            /// False for a buffer this device does not create (or not yet).
            bool isCreated() const { return colorBuffer != 0; }
            PlatformTexture* getTextureSamp() { return &texture; }

        private:
            uint32_t width = 0;
            uint32_t height = 0;
            uint32_t colorBuffer = 0; // GL texture name; 0 when none
            PlatformTexture texture; // its glTexture equals colorBuffer
        };

        /// A depth-stencil renderbuffer shared by the passes that test depth.
        class DepthBuffer
        {
        public:
            /// 24-bit depth with 8-bit stencil; a renderbuffer held before is deleted first.
            bool Init(uint32_t width, uint32_t height);
            /// Deletes the renderbuffer once and forgets its name.
            void Release();
            void Invalidate() {}
            uint32_t getWidth() const { return width; }
            uint32_t getHeight() const { return height; }
            /// 0 when the buffer has no storage.
            uint32_t getDepthBuffer() const { return depthBuffer; }

        private:
            uint32_t width = 0;
            uint32_t height = 0;
            uint32_t depthBuffer = 0; // GL renderbuffer name; 0 when none
        };

        /// The GL side of a render target made by createRenderTarget(); its RenderTarget owns it.
        class RenderTarget_GLES2 : public PlatformTexture
        {
        public:
            /// owner: the adapter whose frame buffer cache may hold this texture (not owned).
            RenderTarget_GLES2(const RenderTargetDesc& desc, GFXAdapter_OpenGLES2* owner)
                : m_desc(desc), m_owner(owner)
            {
            }
            /// Deletes the texture when it holds one.
            ~RenderTarget_GLES2() override;
            const RenderTargetDesc& getDesc() const { return m_desc; }

        private:
            RenderTargetDesc m_desc;
            GFXAdapter_OpenGLES2* m_owner;
        };

        static constexpr uint32_t kRenderBufferCount = 13;
        static constexpr uint32_t kDepthBufferCount = 2;
        /// Render buffer roles, by index.
        enum RenderBufferIndex : uint32_t
        {
            kSceneBuffer = 0,
            kPostProcessBuffer = 1,
            kBlurBuffer0 = 2,
            kBlurBuffer1 = 3,
            kRefractionBuffer = 4,
            kFrontLightBuffer0 = 5,
            kBackLightBuffer0 = 6,
            kFrontLightBuffer1 = 7, // light type 1: never created
            kBackLightBuffer1 = 8,  // light type 1: never created
            kOtherLightBuffer = 9,  // other light types: never created
            kFluidBlurBuffer = 10,
            kFluidTmpBuffer = 11,
            kSceneCopyBuffer = 12,
        };

        /// Creates the buffers the switches ask for at the window size, and buffer 12 (the scene
        /// copy of screen transitions) always. Buffers held before are replaced.
        void createRenderBuffers();
        /// Deletes every buffer's GL name once, and the frame buffer objects built on them.
        void releaseRenderBuffers();
        /// Deletes every cached frame buffer object.
        void deleteFrameBuffers();
        /// Deletes the cached frame buffer objects drawing into that texture.
        void deleteFrameBuffersOf(uint32_t colorTexture);
        /// Points the buffer pointers at their stores and binds the scene buffer with the main depth.
        void bindMainRenderBuffers();
        /// Binds a colour and depth pair through its cached frame buffer object; a null colour
        /// binds the screen frame buffer. An absent colour buffer is refused (false, nothing bound).
        bool setRenderBuffer(TextureBuffer* color, DepthBuffer* depth);
        /// Binds the target of the pass type, at the main pass's viewport.
        void beginPassTarget(uint32_t pass, bool flag) override;
        void resolvePassTarget(uint32_t pass) override;
        /// Null when GL gave no texture.
        RenderTarget* createRenderTarget(const RenderTargetDesc& desc) override;
        /// Binds the render target (colour only: no depth or stencil) and a viewport over all of it.
        void setRenderTarget(const RenderTargetBinding& binding) override;
        /// GL draws straight into a target's texture, so nothing is copied: the mask pass's resolve
        /// makes its target the texture that masked materials read for the rest of the view.
        void resolveToTexture(Texture* texture) override;
        /// The scene render target once this view's mask pass resolved into it; none before, and
        /// none while the mask pass draws into it (a texture may not be read while drawn into).
        Texture* getMaskPassTexture() const override;
        /// Rebuilds the render buffers at the new window size once they exist.
        bool onResolutionChanged(uint32_t width, uint32_t height, bool force) override;
        bool isRenderBuffersCreated() const { return m_renderBuffersCreated; }
        void setRenderBuffersCreated(bool created) { m_renderBuffersCreated = created; }
        /// Null before bindMainRenderBuffers().
        TextureBuffer* getRenderBuffer(uint32_t index) const
        {
            return index < kRenderBufferCount ? m_renderBuffers[index] : nullptr;
        }
        TextureBuffer* getCurrentColorBuffer() const { return m_currentColorBuffer; }
        DepthBuffer* getRenderDepthBuffer() const { return m_currentDepthBuffer; }
        DepthBuffer* getMainDepthBuffer() const { return m_mainDepthBuffer; }
        uint32_t getFrameBufferCount() const { return m_frameBufferCache.size(); }
        /// The textures of the buffers, to sample them; never null (glTexture 0 when absent).
        PlatformTexture* getRefractionBuffer() { return m_textureBufferStore[kRefractionBuffer].getTextureSamp(); }
        PlatformTexture* getFluidBlurBuffer() { return m_textureBufferStore[kFluidBlurBuffer].getTextureSamp(); }
        PlatformTexture* getFluidTmpBuffer() { return m_textureBufferStore[kFluidTmpBuffer].getTextureSamp(); }
        PlatformTexture* getSceneCopyBuffer() { return m_textureBufferStore[kSceneCopyBuffer].getTextureSamp(); }
        /// Buffer 7 (5 without the flag) and 8 (6): type 1 has no storage on this device.
        PlatformTexture* getFrontLightTexture(bool type1);
        PlatformTexture* getBackLightTexture(bool type1);

        /// Sizes of the targets the rendering core's passes ask for, from the screen size.
        uint32_t getQuarterTargetWidth() const { return getScreenWidth() / 4; }
        uint32_t getQuarterTargetHeight() const { return getScreenHeight() / 4; }
        uint32_t getQuarterTargetWidthB() const { return getScreenWidth() / 4; }
        uint32_t getQuarterTargetHeightB() const { return getScreenHeight() / 4; }
        uint32_t getReflectionTargetWidth() const { return getScreenWidth() / 2; }
        uint32_t getReflectionTargetHeight() const { return getScreenHeight() / 2; }
        uint32_t getHalfTargetWidth() const { return getScreenWidth() / 2; }
        uint32_t getHalfTargetHeight() const { return getScreenHeight() / 2; }
        uint32_t getFluidTargetWidth() const { return getScreenWidth() / 8; }
        uint32_t getFluidTargetHeight() const { return getScreenHeight() / 8; }

        /// Raised by the movie player while a movie plays.
        bool isVideoPlaying() const { return m_videoPlaying; }
        void setVideoPlaying(bool playing) { m_videoPlaying = playing; }

        /// The menu's screenshot thumbnail: the texture (not owned; null before the first capture),
        /// whether it may be shown, and whether its file still has to be written.
        Texture* getScreenshotTexture() override { return m_thumbnailTexture; }
        bool hasScreenshotTexture() const override { return m_thumbnailReady; }
        bool isScreenshotSaved() const override { return m_thumbnailReady2; }
        void clearScreenshotSaved() override { m_thumbnailReady2 = false; }
        /// The capture's side: a finished capture sets both flags, a new one clears them.
        void setThumbnailTexture(Texture* texture) { m_thumbnailTexture = texture; }
        void setThumbnailReady(bool ready)
        {
            m_thumbnailReady = ready;
            m_thumbnailReady2 = ready;
        }

        // ---- Vertex and index buffers, deferred GL work, vertex streams ----

        /// One vertex stream as GL's attribute pointer takes it.
        struct shAttr
        {
            int32_t size = 0; // components
            uint32_t type = 0; // GL type
            uint8_t normalized = 0;
            int32_t stride = 0; // bytes
            const void* pointer = nullptr; // offset into the bound array buffer, or client memory when none is bound
            void set(int32_t size, uint32_t type, uint8_t normalized, int32_t stride, const void* pointer);
        };
        /// What a queued release needs once the engine buffer is gone.
        struct TYG_VertexBufferStruct
        {
            uint64_t glName = 0;
            void* cpuCopy = nullptr; // aligned block
        };
        struct TYG_IndexBufferStruct
        {
            uint64_t glName = 0;
            void* cpuCopy = nullptr; // memory id 9 block
        };

        static constexpr uint32_t kVertexStreamCount = 11;
        /// Streams the programs' seven attributes read: position, colour 0, blend indices, texcoords 0 to 3.
        static constexpr uint32_t kVertexAttribCount = 7;
        static constexpr uint32_t kVertexAttribStreams[kVertexAttribCount] = {0, 2, 3, 5, 6, 7, 8};

        // Off the graphics thread these queue their GL work for the next processPendingResources().
        void deviceCreateVertexBuffer(TYG_VertexBuffer* vb) override;
        void deviceReleaseVertexBuffer(TYG_VertexBuffer* vb) override;
        /// out is null when the range leaves the buffer or the CPU copy cannot be made; flags unused.
        void deviceLockVertexBuffer(TYG_VertexBuffer* vb, void*& out, uint32_t offset, uint32_t size,
                                    uint32_t flags) override;
        void deviceUnlockVertexBuffer(TYG_VertexBuffer* vb) override;
        void cancelPendingVertexBufferCreation(TYG_VertexBuffer* vb) override;
        void deviceCreateIndexBuffer(TYG_IndexBuffer* ib) override;
        void deviceReleaseIndexBuffer(TYG_IndexBuffer* ib) override;
        /// Room for every index, written whole before the unlock; null when memory runs out.
        void* deviceLockIndexBuffer(TYG_IndexBuffer* ib) override;
        void deviceUnlockIndexBuffer(TYG_IndexBuffer* ib) override;

        void AddPendingCreateVertexBuffer(TYG_VertexBuffer* vb);
        void AddPendingCreateUnlockVertexBuffer(TYG_VertexBuffer* vb);
        void AddPendingReleaseVertexBuffer(TYG_VertexBuffer* vb);
        void AddPendingCreateIndexBuffer(TYG_IndexBuffer* ib);
        void AddPendingCreateUnlockIndexBuffer(TYG_IndexBuffer* ib);
        void AddPendingReleaseIndexBuffer(TYG_IndexBuffer* ib);

        // Graphics thread only.
        void createVertexBufferNow(TYG_VertexBuffer* vb);
        void uploadVertexBufferNow(TYG_VertexBuffer* vb);
        void deleteVertexBufferNow(TYG_VertexBufferStruct& buffer);
        void createIndexBufferNow(TYG_IndexBuffer* ib);
        void uploadIndexBufferNow(TYG_IndexBuffer* ib);
        void deleteIndexBufferNow(TYG_IndexBufferStruct& buffer);
        void removePendingVertexBufferCreate(TYG_VertexBuffer* vb);
        /// The frame start's deferred GL work; graphics thread.
        void processPendingResources();
        /// The buffer share of processPendingResources(): creations, then uploads, then deletions.
        void processPendingBufferWork();
        /// Queued entries, any thread (for tests and statistics).
        uint32_t getPendingVertexBufferWorkCount();
        uint32_t getPendingIndexBufferWorkCount();

        /// Draws count vertices of the current vertex format from client memory; type as getGLPrimitiveMode.
        void DrawPrimitive(DrawCallContext& context, uint32_t type, const void* vertices, uint32_t count) override;
        /// beginDrawCall, then the current shader pair's program made current with its constants and
        /// streams; false (states left as they were) when either step fails. endDrawCall follows the draw.
        bool beginDrawCallProgram(DrawCallContext& context);
        void drawArrays(uint32_t type, uint32_t first, uint32_t count);
        /// 16-bit indices from firstIndex of the current index buffer.
        void drawElements(uint32_t type, uint32_t count, uint32_t firstIndex);
        /// drawElements with count times the current vertex buffer's instance count (0 without one).
        void drawElementsInstanced(uint32_t type, uint32_t count, uint32_t firstIndex);
        /// 1 lines, 3 line strip, 5 triangle strip, 6 triangle fan, anything else triangles.
        static uint32_t getGLPrimitiveMode(uint32_t type);
        /// Bytes per vertex of an engine vertex format; 0 for formats without a size.
        static uint32_t getVertexFormatSize(uint32_t format);

        void setVertexFormat(uint32_t format) override;
        /// Never null; binds it at once when it has a GL name.
        void setIndexBuffer(TYG_IndexBuffer* ib);
        /// Makes vb current and describes its streams from its vertex format.
        /// baseVertex: the streams start at that vertex, so that index i reads vertex baseVertex + i
        /// (GL ES 2 has no base-vertex draw).
        void setVertexBufferStreams(TYG_VertexBuffer* vb, uint32_t baseVertex = 0);
        void bindVertexBuffer(TYG_VertexBuffer* vb) override { setVertexBufferStreams(vb); }
        /// The current program's attribute locations in kVertexAttribStreams order; -1 where it has none.
        void setVertexAttribLocations(const int32_t (&locations)[kVertexAttribCount]);
        /// Binds the current array buffer and points the program's attribute arrays at the described
        /// streams; arrays of streams the current format does not describe are disabled.
        void applyVertexStreams();
        const shAttr& getVertexStream(uint32_t stream) const { return m_vertexStreams[stream]; }
        /// Bit n set: stream n is described by the current vertex buffer's format.
        uint32_t getDescribedVertexStreams() const { return m_describedStreams; }
        TYG_VertexBuffer* getCurrentVertexBuffer() const { return m_currentVertexBuffer; }
        TYG_IndexBuffer* getCurrentIndexBuffer() const { return m_currentIndexBuffer; }
        uint32_t getCurrentArrayBuffer() const { return m_currentArrayBuffer; }
        uint32_t getCurrentVertexFormat() const { return m_currentVertexFormat; }
        uint32_t getCurrentVertexSize() const { return m_currentVertexSize; }

        // ---- Textures ----

        /// Texture format codes of this device (Texture::getPixelFormat).
        enum TextureFormat : uint32_t
        {
            kTexFormatBGRA8 = 1, // bytes B, G, R, A
            kTexFormatDXT1 = 2,
            kTexFormatDXT3 = 3,
            kTexFormatDXT5 = 4,
            kTexFormatAlpha8 = 12,
            kTexFormatLuminanceAlpha = 13,
            kTexFormatAlpha8b = 14,
            kTexFormatPVRTC4 = 21,
        };
        static constexpr uint32_t kSamplerCount = 16;
        static constexpr uint32_t kMaxTextureUploadsPerFrame = 4;


        /// One pending upload. data: a 128-byte DDS header, then the levels (8192-byte aligned, memory
        /// id 35), owned by the entry until its upload frees it.
        struct textureGLES2
        {
            uint8_t* data = nullptr;
            uint32_t size = 0; // bytes of data
            Texture* texture = nullptr;
        };

        /// GL internal format, format and type of a texture format code; zeros for none.
        struct GLTextureFormat
        {
            uint32_t internalFormat = 0;
            uint32_t format = 0;
            uint32_t type = 0;
        };
        static GLTextureFormat getGLTextureFormat(uint32_t format);
        static uint32_t GFX_2_GLES2_AddressModeConvert(uint32_t addressMode);

        /// Reads the cooked file and queues the upload; runs on the loading thread and calls no GL.
        /// False for a missing, short, corrupt or unsupported file; the texture then keeps its defaults.
        bool loadTexture(Texture* texture, const Path& cookedPath) override;
        /// Takes a DDS image of size bytes (8192-byte aligned, memory id 35). 2: queued, the image now
        /// belongs to the queue; 0: refused, the caller keeps it.
        int32_t createTextureFromDds(Texture* texture, uint8_t* image, uint32_t size);
        /// Creates the GL texture: from a DDS image of dataSize bytes (isImage) or from 8-bit pixels of
        /// size[0] x size[1]. False when the data is shorter than its levels need.
        bool createTextureFromData(const uint8_t* data, uint32_t dataSize, const uint32_t size[2], Texture* texture,
                                   uint32_t format, bool isImage, uint32_t mipCount);
        /// An empty RGBA texture of the size (16-bit texels with low-quality targets).
        void createTexture(Texture* texture, uint32_t width, uint32_t height) override;
        void lockTexture(Texture* texture, LockedTexture& lock, uint32_t flags) override;
        void unlockTexture(Texture* texture) override;
        /// Queues the platform texture for deletion and drops any upload still queued for the texture.
        void releaseTexture(Texture* texture) override;
        void AddPendingCreateUnlockTex2D(const textureGLES2& entry);
        void AddPendingTextureDelete(BasePlatformTexture* texture);
        /// glDeleteTextures, then the record; null is ignored.
        void deletePlatformTexture(BasePlatformTexture* texture);
        /// Graphics thread, frame start: every queued deletion, then at most four uploads, newest first.
        void processPendingTextureWork();
        /// The deletion share of it: every queued texture deletion, now.
        void processPendingTextureDeletes();
        uint32_t getPendingTextureUploadCount();
        uint32_t getPendingTextureDeleteCount();

        /// Units from kSamplerCount up are ignored. Filters are kept but never sent to GL.
        void setSamplerState(uint32_t unit, uint32_t state, bool value) override;
        void setSamplerTexture(uint32_t unit, BasePlatformTexture* texture, bool linear);
        void setTextureAddressMode(uint32_t unit, uint32_t addressU, uint32_t addressV);
        void clearBoundTextures();
        /// One level of RGBA8 pixels into a new GL texture of the size (the default textures).
        void uploadTextureData(Texture* texture, const void* pixels, const TextureSize& size, uint32_t mipCount,
                               uint32_t firstLevel, uint32_t depth) override;
        /// Every unit: linear filters, clamped to the edge.
        void initSamplerDefaults();
        BasePlatformTexture* getBoundTexture(uint32_t unit) const;
        uint32_t getSamplerMinFilter(uint32_t unit) const;
        uint32_t getSamplerMagFilter(uint32_t unit) const;
        uint32_t getSamplerWrapS(uint32_t unit) const;
        uint32_t getSamplerWrapT(uint32_t unit) const;
        /// Bit per unit whose texture or sampler state changed since the program last sent it.
        uint32_t getTextureDirtyBits() const { return m_textureDirtyBits; }
        void clearTextureDirtyBits() { m_textureDirtyBits = 0; }

        /// Reads GL's extension list; graphics thread, with a context current.
        void detectTextureSupport();
        bool hasS3TC() const { return m_hasS3TC && !m_forceDxtDecode; }
        void setHasS3TC(bool has) { m_hasS3TC = has; }
        /// Decodes DXT on the CPU even where GL takes it compressed.
        void setForceDxtDecode(bool force) { m_forceDxtDecode = force; }

        // ---- Common draw call: variant, states and constants around every draw ----

        /// Vertex registers c0 to c20, sent whole by every beginDrawCall.
        static constexpr uint32_t kVertexConstantBlockSize = 21;
        /// False (nothing changed, nothing sent) when the draw would not change the picture or the
        /// group holds no object for the chosen variant; else states, matrices, shaders and the
        /// vertex block are set and endDrawCall must follow the draw.
        bool beginDrawCall(DrawCallContext& context);
        /// Restores what beginDrawCall's states changed.
        void endDrawCall(DrawCallContext& context);
        /// Chooses the group's vertex and pixel objects; false when either is missing.
        bool setShadersForDrawCall(uint8_t group, uint8_t vertexEntry, uint64_t vertexDefines, uint8_t pixelEntry,
                                   uint64_t pixelDefines);
        /// World x view x projection to c0-c3 and world to c6-c9 of the vertex block.
        void setShaderMatrix();
        const GFX_Vector4& getVertexBlockConstant(uint32_t reg) const { return m_vertexConstantBlock[reg % kVertexConstantBlockSize]; }
        uint8_t getLastVertexEntry() const { return m_lastVertexEntry; }
        uint64_t getLastVertexDefines() const { return m_lastVertexDefines; }
        /// Draws refused for a missing variant since the adapter was made; only the first is logged.
        uint32_t getMissingVariantDrawCount() const { return m_missingVariantDraws; }
        uint32_t getWireFrameMode() const { return 0; }
        /// count vertices from first of the current vertex buffer; type as getGLPrimitiveMode. A zero
        /// count does nothing at all.
        void DrawVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t first, uint32_t count);
        /// Makes buffer current, then draws it as a triangle list.
        void DrawVertexBuffer(DrawCallContext& context, TYG_VertexBuffer* buffer, uint32_t first, uint32_t count) override;
        /// count 16-bit indices from firstIndex of the current index buffer.
        void DrawIndexedVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t count, uint32_t firstIndex);
        /// DrawIndexedVertexBuffer over every instance of the current vertex buffer.
        void DrawInstancedVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t count, uint32_t firstIndex);
        /// Every element of the mesh's current buffer with its material, in the default group (the
        /// mask group for mask materials). Elements whose material this pass refuses, and textured
        /// elements without a texture, are skipped.
        void drawMesh(PrimitiveContext& context, const TYG_Mesh& mesh) override;
        void setMatrixTransform(const simd_tyg::Matrix44& matrix) override { setObjectMatrix(matrix); }
        /// Meshes draw their elements instanced while set; nothing in the game sets it.
        void setInstancing(bool instancing) { m_instancing = instancing; }

        // ---- 2D set-up, immediate primitives and buffer copies ----

        /// Saves the matrices and sets a pixel projection over the screen; end2DRender restores them.
        void init2DRender() override;
        /// init2DRender through the game UI camera, restored first when a reset was asked for.
        void initGameUI2DRender() override;
        void end2DRender() override;
        void restoreGameUI2DCamera() override;
        void setGameUI2DCamera(float xMin, float xMax, float yMin, float yMax) override;
        /// World to pixels of the current viewport; out.z is the depth in its range.
        void compute3DTo2D(const Vec3d& point, Vec3d& out) override;
        /// compute3DTo2D relative to the viewport's corner.
        void compute3DTo2DViewport(const Vec3d& point, Vec3d& out) override;
        void compute2DTo3D(const Vec3d& screen, Vec3d& out) override;
        void coord2DTo3D(const Vec2d& screen, float z, Vec2d& out, bool noViewTranslation) override;
        /// The after-effect renderer's brackets: a 2D projection and the default shader group.
        void BeginAFXPostProcess(bool unused);
        void EndAFXPostProcess(bool unused, GFX_BLENDMODE unusedBlend);
        /// Effects that cannot run together: the highest in use resets those below it.
        static void AFXPostProcessProcessAllowCombinatory(AFXPostProcess& afx);
        /// True when an effect that fades is in use part-way (fade neither 0 nor 1).
        static bool isBlendingValue(const AFXPostProcess& afx);
        /// No half-pixel shift on this device.
        float getCentroidOffset() const { return 0.0f; }
        /// The default shader group ("renderPCT.fx") with no entry and no define.
        void setDefaultShaderGroup() { setShaderGroup(getCoreShaderTable().m_renderPCTGroup, 0xFF, 0xFF, 0, 0); }

        void drawScreenQuad(DrawCallContext& context, float x, float y, float width, float height, float z,
                            uint32_t color, bool noTexture) override;
        void drawScreenQuadC(DrawCallContext& context, float x, float y, float width, float height, float z,
                             uint32_t color, float centroidOffset, bool noTexture) override;
        /// x, y: the top-left corner in screen pixels (y downwards); the quad turns by -angle about pivot.
        void drawQuad2D(DrawCallContext& context, float x, float y, float width, float height, float z, float angle,
                        const Vec2d& pivot, uint32_t color, const Texture* texture, const Vec2d* uvStart,
                        const Vec2d* uvEnd) override;
        /// quad: a Quad3DPrim, whose material (if any) the caller has applied.
        void draw3DQuad(DrawCallContext& context, const void* quad) override;
        /// quad: a QuadFrameBlendPrim, whose material (if any) the caller has applied.
        void drawFrameBlendQuad(DrawCallContext& context, const void* quad) override;
        void drawTriangle(DrawCallContext& context, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, float r, float g,
                          float b, float a, float z) override;
        void drawTriangle(DrawCallContext& context, const VertexPCT& v1, const VertexPCT& v2, const VertexPCT& v3,
                          const Texture* texture) override;
        /// Binds the texture with its own address modes; null records no texture.
        void SetTexture(uint32_t stage, const Texture* texture, bool linear) override;
        /// The view's frame texture over its wanted viewport; nothing without a loaded frame.
        void drawViewFrame(View* view) override;
        /// Draws source into target (null: the screen frame buffer) over the area from the target's
        /// origin of scale times its size. A source or target never created draws nothing.
        void copyTextureBuffer(RenderPassContext& context, TextureBuffer* target, TextureBuffer* source,
                               GFX_BLENDMODE blend, bool invalidateTarget, float scale);

        // ---- Full-screen after-effects (GFXAdapter_OpenGLES2_AfterFx.cpp) ----

        /// The view's merged after-effect record; null draws nothing.
        void applyAfterFx(RenderPassContext& context, AFXPostProcess* afx) override;
        /// Blur and glow through the half-size buffers, then one merged pass for the other effects.
        /// Nothing for an inactive record, with post effects off or with low-quality targets.
        void renderAFXPostProcess(RenderPassContext& context, AFXPostProcess& afx);
        /// passCount passes (0 counts as one) ping-ponging between buffers 2 and 3 from afxSource,
        /// the tap offset shrinking from pixelSize / 2 texels; a pass under one texel is skipped.
        void renderBigBlur(RenderPassContext& context, uint32_t passCount, float pixelSize);
        /// The merged pass over the screen; nothing when no effect needs it.
        void renderMergedEffect(RenderPassContext& context, AFXPostProcess& afx);
        /// Nothing on this device: the kaleidoscope only gets the full-size scene copy.
        void renderKaleiPass() {}
        /// Blurs the fluid buffer 11 into 10, and back into 11 when the second blur is on.
        void blurFluidBuffers(RenderPassContext& context);
        /// Buffer 8 into 9, then 9 into 6.
        void copyLightBuffers(RenderPassContext& context);
        /// The fluid blur's second pass and its radius in texels of buffer 10.
        void setFluidSecondBlur(bool on, float radius)
        {
            m_fluidSecondBlur = on;
            m_fluidSecondBlurRadius = radius;
        }
        /// What the merged pass asked for last (defines 0: nothing was drawn), for checks.
        uint64_t getLastAfxDefines() const { return m_lastAfxDefines; }
        GFX_BLENDMODE getLastAfxBlend() const { return m_lastAfxBlend; }
        /// Blur passes drawn by the last renderBigBlur.
        uint32_t getLastBlurPassCount() const { return m_lastBlurPasses; }
        TextureBuffer* getAfxSource() const { return m_afxSource; }
        TextureBuffer* getAfxDestination() const { return m_afxDestination; }
        /// Seconds (system time) at which the current old-TV flash period began; 0 at start.
        double getOldTVFlashTime() const { return m_oldTVFlashTime; }

    private:
        TextureBuffer* m_afxSource = nullptr;      // the blurred image; not owned
        TextureBuffer* m_afxDestination = nullptr; // the scene copy the merged pass samples; not owned
        double m_oldTVFlashTime = 0.0;
        bool m_fluidSecondBlur = false;
        float m_fluidSecondBlurRadius = 0.0f;
        uint64_t m_lastAfxDefines = 0;
        GFX_BLENDMODE m_lastAfxBlend = 0;
        uint32_t m_lastBlurPasses = 0;

    public:
        // ---- End of the after-effects block ----

        // ---- Core shader variants and shader constants (GFXAdapter_OpenGLES2_Variants.cpp and
        // GFXAdapter_OpenGLES2_Constants.cpp) ----

        using GFXAdapter::drawFluid;
        using GFXAdapter::setShaderForFont;
        /// The shader parameter database; never built on this device.
        struct ShaderParameterDBDesc
        {
            struct ParamDesc
            {
                uint32_t reg = 0;
                uint32_t count = 0;
            };
        };
        using ParamDescList = BaseSacVector<ShaderParameterDBDesc::ParamDesc, MemoryId::ID_GFX>;
        /// Pixel registers c0 to c13 that the default and mask shaders read, rebuilt for each draw.
        static constexpr uint32_t kPixelBlockSize = 14;
        /// Bones a skinned draw sends at most, three registers each from c30.
        static constexpr uint32_t kMaxBones = 70;

        /// Nothing: the database is not built on this device.
        void createShaderParameterDB() {}
        /// Frees the two descriptions when they exist.
        void cleanShaderParameterDB();
        ParamDescList* getVertexParamDesc() const { return m_vsParamDesc; }
        ParamDescList* getPixelParamDesc() const { return m_psParamDesc; }

        /// The texture's platform texture (none for null) on the stage, then the address modes.
        void bindTexture(uint32_t stage, Texture* texture, bool linear, uint32_t addressU, uint32_t addressV) override;
        void bindTexture(uint32_t stage, BasePlatformTexture* texture, bool linear, uint32_t addressU,
                         uint32_t addressV) override;
        void setShaderForFont(bool outline, bool gradient, const GFX_Vector4& gradientVector,
                              const Color& gradientColor) override;
        /// Fog is on exactly while the colour's alpha is not 0.
        void setFogColor(const Color& color) override;
        const Color& getFogColor() const { return m_fogColor; }
        /// The default primitive parameter becomes current with its colour, fog colour and static fog.
        void setDefaultGFXPrimitiveParam() override;
        void updateShaderScreenDimension(uint32_t width, uint32_t height) override;
        /// (width, height, 1 / width, 1 / height).
        const GFX_Vector4& getScreenDimension() const { return m_screenDimension; }
        /// The first kMaxBones bones from c30, three registers each; the rest are ignored.
        void setShaderBonesMatrices(const simd_tyg::Matrix44* bones, uint32_t count) override;
        /// Stores the colour, its alpha faded for primitives near the camera in the 3D passes, and
        /// writes it to vertex c12.
        void setGlobalColor(const Color& color) override;
        void drawFluid(PrimitiveContext& context, const BaseSacVector<FluidToDraw>& fluids, uint32_t mode) override;

        /// The default group's entries and defines for a vertex format.
        void getVertexFormatDefaultShaderDefines(int32_t vertexFormat, uint8_t& vertexEntry, uint64_t& vertexDefines,
                                                 uint8_t& pixelEntry, uint64_t& pixelDefines) const;
        /// The default group's variant for the draw from the format, material, pass and primitive,
        /// with the pixel block; false when the group holds no such variant.
        bool commitDefaultShaderVariant(DrawCallContext& context);
        /// The mask group's variant and pixel block; the caller's entries are not used.
        bool commitMaskedShaderVariant(DrawCallContext& context);
        /// Writes the z-inject depth to vertex c13 and adds zDefine when the pass and the primitive ask for it.
        void adjustZInjectShaderVariant(DrawCallContext& context, uint64_t& defines, uint64_t zDefine);
        /// False for the 3D, 2D and screenshot passes.
        static bool passNeedZInject(uint32_t pass);
        const GFX_Vector4& getPixelBlockConstant(uint32_t reg) const { return m_pixelBlock[reg % kPixelBlockSize]; }
        const BaseSacVector<ShaderFogParamVS>& getVertexFogParams() const { return m_fogBoxes.vs; }
        const BaseSacVector<ShaderFogParamPS>& getPixelFogParams() const { return m_fogBoxes.ps; }
        const BaseSacVector<uint32_t>& getFogBoxIds() const { return m_fogBoxes.ids; }

        // ---- Patches, splines and trail ribbons on the patch grids (GFXAdapter_OpenGLES2_Patches.cpp) ----

        void prepareShaderPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z, uint32_t& hDiv,
                                uint32_t& vDiv) override;
        void prepareShaderBezierPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z, uint32_t& hDiv,
                                      uint32_t& vDiv) override;
        void shaderPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                   const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv) override;
        void shaderBezierPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                         const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv, bool flag,
                                         uint32_t* perPatchVDiv) override;
        void drawSpline(PrimitiveContext& context, simd_tyg::Matrix44* matrix, Texture* texture, const Spline* spline,
                        float param) override;
        void drawTrail3D(PrimitiveContext& context, const GFX_MATERIAL* material, Color colour,
                         const SafeArray<Vec3d>& points, float alphaBegin, float alphaEnd, float fadeLength) override;
        /// Object matrix, the grid's buffers (divisions rewritten to 1 x 1 for an unknown pair),
        /// then setShaderPreparePatch.
        void prepareShaderPatchTech(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z, uint32_t& hDiv,
                                    uint32_t& vDiv, uint8_t vertexEntry);
        /// The default group with the entry and the textured pixel entry; the patch vector becomes (z, z, z, z).
        void setShaderPreparePatch(PrimitiveContext& context, uint8_t vertexEntry, float z);
        const GFX_Vector4& getPatchVector() const { return m_patchVector; }
        /// Vertices of the bound vertex buffer an indexed draw may address.
        uint32_t getCurrentVertexCount() const { return m_currentVertexCount; }
        void setCurrentVertexCount(uint32_t count) { m_currentVertexCount = count; }

    private:
        GFX_Vector4 m_patchVector; // register 22 of every patch draw

    private:
        /// The mask pass writes one channel: green for primitives whose mask info is 2, else red.
        void applyMaskPassColorMask();

        ParamDescList* m_vsParamDesc = nullptr; // owned; null outside loadCoreShaders
        ParamDescList* m_psParamDesc = nullptr;
        // The fog boxes of the draw, at most two: room for them is taken once, up front.
        struct FogBoxParams
        {
            FogBoxParams()
            {
                vs.reserve(FogManager::kMaxShaderFogBoxes);
                ps.reserve(FogManager::kMaxShaderFogBoxes);
                ids.reserve(FogManager::kMaxShaderFogBoxes);
            }
            BaseSacVector<ShaderFogParamVS> vs;
            BaseSacVector<ShaderFogParamPS> ps;
            BaseSacVector<uint32_t> ids;
        };
        FogBoxParams m_fogBoxes;
        GFX_Vector4 m_pixelBlock[kPixelBlockSize]; // as last sent by a default or mask draw
        GFX_Vector4 m_screenDimension;
        Color m_fogColor;

    private:
        GFX_Vector4 m_vertexConstantBlock[kVertexConstantBlockSize];
        uint8_t m_lastVertexEntry = 0xFF;
        uint64_t m_lastVertexDefines = ~uint64_t(0);
        uint32_t m_missingVariantDraws = 0;
        bool m_instancing = false;

    public:
        // ---- Screenshot capture, screen transitions and the asynchronous screenshot
        // (GFXAdapter_OpenGLES2_Capture.cpp) ----

        static constexpr uint32_t kThumbnailSize = 256;

        /// Before the frame's update when a screenshot mode is requested: the frame is drawn at the
        /// capture size (800 x 600) without the 2D layers and after-effects.
        void beginScreenshotCapture();
        /// After the frame's end: the frame goes into the capture buffer and the thumbnail (for one of
        /// the three modes), then the window size, the switches and the main target come back.
        void endScreenshotCapture();
        void beginScreenshot() override { beginScreenshotCapture(); }
        void takeScreenshot() override { endScreenshotCapture(); }
        /// The last capture, RGBA rows top first, at most captureWidth x captureHeight; false before
        /// the first capture and while the device resources are dropped.
        bool getScreenshot(const uint8_t*& rgba, uint32_t& width, uint32_t& height) const override;
        /// rgba: width x height RGBA rows top first, reduced to the 256 x 256 BGRA thumbnail
        /// (kThumbnailSize squared, 4 bytes each).
        static void fillThumbnail(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* out, uint32_t pitch);

        /// The scene (buffer 0) copied into buffer 12, whose alpha is then made opaque.
        void captureScreenForTransition();
        void captureScreenTransition() override { captureScreenForTransition(); }
        /// The copy of buffer 12 over the new screen as the current transition's type draws it.
        void drawScreenTransition(float progress) override;

        /// The asynchronous screenshot: the bound target is copied, scaled, into a width x height
        /// capture that stays bound for the screenshot list; the pixels are read (rows top first)
        /// when the result is collected and the capture goes at the end of the read.
        using GFXAdapter::beginScreenshotCapture;
        void beginScreenshotCapture(RenderPassContext& context, uint32_t width, uint32_t height) override;
        void readScreenPixels(uint8_t* buffer, uint32_t width, uint32_t height) override;
        void endScreenPixelsRead() override;

    private:
        /// Reads the scene buffer (the screen with low-quality targets) into the capture buffer, no
        /// more than the buffer holds.
        bool readCaptureBuffer();
        /// The thumbnail made and owned on first use; null when the device cannot make it.
        Texture* makeThumbnailTexture();
        /// destroyResources' and the background's share: the thumbnail and the asynchronous capture.
        void releaseCaptureResources();

        uint32_t m_savedWindowWidth = 0;
        uint32_t m_savedWindowHeight = 0;
        bool m_savedDisableRender2d = false;
        bool m_captureStarted = false; // the saved values above hold something to put back
        // The part of the capture buffer the last capture filled; 0 x 0 before the first one.
        uint32_t m_capturedWidth = 0;
        uint32_t m_capturedHeight = 0;
        bool m_thumbnailOwned = false; // the capture made m_thumbnailTexture and releases it
        TextureBuffer m_asyncCapture; // the asynchronous screenshot's picture until it is read

    public:

        // ---- Shaders and programs ----

        /// A compiled GL shader; owned by the shader group variant that made it (memory id 31).
        struct GLES2VertexShader
        {
            uint32_t glShader = 0;
        };
        struct GLES2PixelShader
        {
            uint32_t glShader = 0;
        };
        static constexpr uint8_t kStagePixel = 0;
        static constexpr uint8_t kStageVertex = 1;
        static constexpr uint8_t kStageNone = 0xFF;
        /// Float4 registers of each stage's constant shadow.
        static constexpr uint32_t kConstantRegisterCount = 256;
        /// Bit of the program dirty flags per constant stage; bits 0 to 15 are the texture units.
        static constexpr uint32_t kDirtyVertexConstants = 0x10000;
        static constexpr uint32_t kDirtyPixelConstants = 0x20000;

        struct GLES2_Uniform_Register_Binding_Float4
        {
            int32_t location = -1;
            uint8_t reg = 0; // first constant register
            uint8_t stage = kStageNone;
            uint16_t count = 0; // registers; a whole 256-register array does not fit 8 bits
        };
        struct GLES2_Uniform_Register_Binding_Sampler
        {
            int32_t location = -1;
            uint8_t unit = 0;
            uint8_t stage = kStageNone;
        };
        /// What a uniform's name says about where its values come from.
        struct UniformName
        {
            uint32_t reg = 0; // register (offset applied) or texture unit
            uint8_t stage = kStageNone;
            bool isSampler = false;
        };
        /// False when the uniform binds nothing: a type other than float4 or sampler, no marker,
        /// or a register range or unit outside the shadows (arraySize registers from reg).
        static bool parseUniformName(const char* name, uint32_t glType, int32_t arraySize, UniformName& out);
        /// The attribute's index in kVertexAttribStreams order; -1 when its name matches none.
        static int32_t parseAttributeName(const char* name);

        /// One linked shader pair; owned by the program cache (memory id 31).
        struct GLES2Program
        {
            GLES2VertexShader* vertexShader = nullptr;
            GLES2PixelShader* pixelShader = nullptr;
            uint32_t glProgram = 0; // 0 when creation or linking failed
            // position, colour 0, blend indices, texcoords 0 to 3; -1 where the program has none
            int32_t attributeLocations[kVertexAttribCount] = {-1, -1, -1, -1, -1, -1, -1};
            BaseSacVector<GLES2_Uniform_Register_Binding_Float4, MemoryId::ID_GFX> vertexFloat4Bindings;
            // also the uniforms that name no stage
            BaseSacVector<GLES2_Uniform_Register_Binding_Float4, MemoryId::ID_GFX> pixelFloat4Bindings;
            BaseSacVector<GLES2_Uniform_Register_Binding_Sampler, MemoryId::ID_GFX> samplerBindings;
        };

        String8 getShaderPlatformName() const { return String8("OpenGLES2"); }
        /// Reads the group's compiled file; false when it is missing or malformed.
        bool loadShader(TYG_shader* group) override;
        /// Deletes every shader object of both stages, and the programs linked from them.
        void releaseShader(TYG_shader* group) override;
        /// text: GLSL ES of size bytes, no terminator needed. Null (a GLES2VertexShader* otherwise)
        /// when it does not compile.
        void* createVertexShader(const void* text, uint64_t size) override;
        void* createPixelShader(const void* text, uint64_t size) override;
        /// The shader root followed by "compiled/ios/".
        Path getCompiledShaderPath() const override;
        /// The core groups loaded and their names resolved; false when one of them failed.
        bool loadCoreShaders();
        void releaseCoreShaders();
        /// Forgets every program, then loads the core shaders.
        bool loadShaders();
        void setVertexShader(GLES2VertexShader* shader) { m_currentVertexShader = shader; }
        void setPixelShader(GLES2PixelShader* shader) { m_currentPixelShader = shader; }
        GLES2VertexShader* getCurrentVertexShader() const { return m_currentVertexShader; }
        GLES2PixelShader* getCurrentPixelShader() const { return m_currentPixelShader; }
        void setRenderStageHint(float) {}
        /// count float4 registers from firstRegister; a range leaving the 256 registers is refused whole.
        void setVertexShaderConstantF(uint32_t firstRegister, const float* data, uint32_t count) override;
        void setPixelShaderConstantF(uint32_t firstRegister, const float* data, uint32_t count) override;
        const GFX_Vector4& getVertexConstant(uint32_t reg) const { return m_vertexConstants[reg & 0xFF]; }
        const GFX_Vector4& getPixelConstant(uint32_t reg) const { return m_pixelConstants[reg & 0xFF]; }
        /// Both GL names in 64 bits, so pairs stay apart whatever the names.
        static uint64_t getProgramKey(const GLES2VertexShader* vs, const GLES2PixelShader* ps);
        /// The pair's program, linked on first use; a pair that failed to link stays cached with
        /// glProgram 0. Null for a missing shader.
        GLES2Program* getProgram(GLES2VertexShader* vs, GLES2PixelShader* ps);
        /// Makes the program current and sends what changed since it last drew: samplers, constants,
        /// vertex streams. False (nothing sent) for a null or unlinked program.
        bool applyProgram(GLES2Program* program);
        /// Deletes every cached program and its GL name.
        void deleteAllPrograms();
        uint32_t getProgramCount() const { return m_programCache.size(); }
        GLES2Program* getCurrentProgram() const { return m_currentProgram; }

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
        uint8_t m_colorWriteMask = 0xFF; // not a mask: the first applyColorMask always reaches GL
        Viewport m_viewport;
        Viewport m_mainPassViewport;
        DepthStencilControl m_wantedDepthStencil;
        RasterizeControl m_rasterizeControl;
        bool m_lowQualityTargets = false;
        bool m_renderBuffersCreated = false;
        const Texture* m_maskPassTexture = nullptr; // the last mask resolve's target; compared, never read

        // ---- Render buffers, frame buffers and pass targets: members ----

        /// The store entries of the pass type's colour and depth; false when the pass draws into
        /// a buffer this device never creates.
        void choosePassTarget(uint32_t pass, TextureBuffer*& color, DepthBuffer*& depth);
        /// The frame buffer object of the key, built with the colour texture and depth renderbuffer
        /// (0: none) on first use; 0 when GL gave no name.
        uint32_t bindFrameBuffer(uint64_t key, uint32_t colorTexture, uint32_t depthRenderbuffer);

        TextureBuffer* m_currentColorBuffer = nullptr; // null: the screen frame buffer
        DepthBuffer* m_currentDepthBuffer = nullptr;
        TextureBuffer* m_renderBuffers[kRenderBufferCount] = {};
        DepthBuffer* m_mainDepthBuffer = nullptr;
        DepthBuffer* m_secondDepthBuffer = nullptr; // never given storage
        TextureBuffer m_textureBufferStore[kRenderBufferCount];
        DepthBuffer m_depthBufferStore[kDepthBufferCount];
        // (colour texture name << 32) | depth renderbuffer name -> frame buffer object name.
        // Keys are GL names that GL reuses once deleted, so the cache empties whenever buffers go.
        hashmap<uint64_t, uint32_t> m_frameBufferCache{64};
        bool m_videoPlaying = false;
        Texture* m_thumbnailTexture = nullptr; // owned only when the capture made it (m_thumbnailOwned)
        bool m_thumbnailReady = false;
        bool m_thumbnailReady2 = false; // its file is still to be written

        // ---- Vertex and index buffers, deferred GL work, vertex streams: members ----

        // A mutex that is ready from construction to destruction.
        struct BufferListMutex : Mutex
        {
            BufferListMutex() { init(); }
            ~BufferListMutex() { destroy(); }
        };
        template <class T>
        using PendingList = BaseSacVector<T, MemoryId::ID_VECTOR>;

        /// Frees the CPU copies of releases still queued when the adapter goes (there is no GL left to call).
        void freeQueuedBufferCopies();
        /// Under the list's mutex: the buffer leaves the create and upload queues.
        void dropQueuedVertexBufferWork(TYG_VertexBuffer* vb);
        void dropQueuedIndexBufferWork(TYG_IndexBuffer* ib);

        BufferListMutex m_vertexBufferMutex;
        BufferListMutex m_indexBufferMutex;
        // Null entries are buffers that left the queue; the flush skips them.
        PendingList<TYG_VertexBuffer*> m_pendingVertexBufferCreates;  // under m_vertexBufferMutex
        PendingList<TYG_VertexBuffer*> m_pendingVertexBufferUnlocks;  // under m_vertexBufferMutex
        PendingList<TYG_VertexBufferStruct> m_pendingVertexBufferReleases; // under m_vertexBufferMutex
        PendingList<TYG_IndexBuffer*> m_pendingIndexBufferCreates;    // under m_indexBufferMutex
        PendingList<TYG_IndexBuffer*> m_pendingIndexBufferUnlocks;    // under m_indexBufferMutex
        PendingList<TYG_IndexBufferStruct> m_pendingIndexBufferReleases; // under m_indexBufferMutex
        struct PendingBufferGuard
        {
            GFXAdapter_OpenGLES2* adapter;
            ~PendingBufferGuard() { adapter->freeQueuedBufferCopies(); }
        };
        // Declared after the lists, so it runs before they go.
        PendingBufferGuard m_pendingBufferGuard{this};

        shAttr m_vertexStreams[kVertexStreamCount];
        uint32_t m_describedStreams = 0; // bit per stream of m_vertexStreams
        TYG_VertexBuffer* m_currentVertexBuffer = nullptr; // not owned; null after a client-memory draw
        uint32_t m_currentArrayBuffer = 0; // GL name of m_currentVertexBuffer; 0 for client memory
        TYG_IndexBuffer* m_currentIndexBuffer = nullptr; // not owned
        uint32_t m_currentElementBuffer = 0; // GL name bound for the index draws; 0 when none
        uint32_t m_currentVertexFormat = 0;
        uint32_t m_currentVertexSize = 0; // bytes
        uint32_t m_currentVertexCount = 0;
        int32_t m_vertexAttribLocations[kVertexAttribCount] = {-1, -1, -1, -1, -1, -1, -1};
        uint32_t m_enabledAttribArrays = 0; // bit per GL attribute location below 32
        bool m_vertexStreamsDirty = true; // streams or locations changed since the last applyVertexStreams()

        // ---- Textures: members ----

        /// The two deferral lists; what is left at destruction is freed without GL (the context goes with
        /// the adapter).
        struct PendingTextureWork
        {
            PendingTextureWork();
            ~PendingTextureWork();
            PendingTextureWork(const PendingTextureWork&) = delete;
            PendingTextureWork& operator=(const PendingTextureWork&) = delete;

            vector<textureGLES2, MemoryId::ID_VECTOR> uploads; // oldest first
            Mutex uploadMutex;
            vector<BasePlatformTexture*, MemoryId::ID_VECTOR> deletes;
            Mutex deleteMutex;
        };

        bool shouldDecodeDxt(uint32_t format) const;
        bool isTopLevelDropped(const Texture& texture, uint32_t width, uint32_t height, uint32_t levels) const;
        void dropPendingUploads(Texture* texture);

        PendingTextureWork m_pendingTextures;
        BasePlatformTexture* m_boundTextures[kSamplerCount] = {};
        uint32_t m_samplerMinFilter[kSamplerCount] = {};
        uint32_t m_samplerMagFilter[kSamplerCount] = {};
        uint32_t m_samplerWrapS[kSamplerCount] = {};
        uint32_t m_samplerWrapT[kSamplerCount] = {};
        uint32_t m_textureDirtyBits = 0; // bits 0 to 15: the units
        // Read on the loading thread, set on the graphics thread before loading starts.
        std::atomic<bool> m_hasS3TC{false};
        std::atomic<bool> m_forceDxtDecode{false};

        // ---- Shaders and programs: members ----

        /// Deletes the program and frees its record.
        void deleteProgram(GLES2Program* program);
        /// Deletes the programs linked from any object of the group; the others stay cached.
        void deleteProgramsOf(const TYG_shader& group);
        void linkProgram(GLES2Program& program);
        void bindProgramAttributes(GLES2Program& program);
        void bindProgramUniforms(GLES2Program& program);
        void* createShader(uint32_t type, const void* text, uint64_t size);

        // Runs before the base's destructor, whose shader manager could only reach the base's
        // releaseShader: the groups are unloaded here so no GL shader or program is left behind.
        struct ShaderGuard
        {
            GFXAdapter_OpenGLES2* adapter;
            ~ShaderGuard();
        };

        GFX_Vector4 m_vertexConstants[kConstantRegisterCount];
        GFX_Vector4 m_pixelConstants[kConstantRegisterCount];
        GLES2VertexShader* m_currentVertexShader = nullptr; // not owned
        GLES2PixelShader* m_currentPixelShader = nullptr;   // not owned
        hashmap<uint64_t, GLES2Program*> m_programCache{256}; // owned programs by getProgramKey
        GLES2Program* m_currentProgram = nullptr; // the one GL uses; null after a switch away or a release
        uint32_t m_programDirtyFlags = 0xFFFFFFFFu; // bits 16 and 17: constants of a stage changed
        bool m_canDeleteGLObjects = true; // false once the adapter outlives its GL context
        // Declared last: it runs first.
        ShaderGuard m_shaderGuard{this};
    };
}
