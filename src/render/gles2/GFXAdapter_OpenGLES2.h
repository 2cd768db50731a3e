#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/HashMap.h"
#include "core/math/Color.h"
#include "render/BasePlatformTexture.h"
#include "render/GFXAdapter.h"
#include "render/RenderTarget.h"
#include "render/Viewport.h"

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

        /// A GL texture as the device binds it: every render buffer and render target is one.
        class PlatformTexture : public BasePlatformTexture
        {
        public:
            uint32_t glTexture = 0; // GL texture name; 0 when none
            void* lockBuffer = nullptr; // CPU copy while locked; not owned here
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
        /// Size of the bound target in pixels.
        uint32_t getTargetWidth() const { return m_targetWidth; }
        uint32_t getTargetHeight() const { return m_targetHeight; }
        /// 16-bit targets, the scene drawn straight into the screen frame buffer.
        bool isLowQualityTargets() const { return m_lowQualityTargets; }
        void setLowQualityTargets(bool low) { m_lowQualityTargets = low; }
        /// The viewport every pass target is drawn at; the viewport set during the main pass.
        const Viewport& getMainPassViewport() const { return m_mainPassViewport; }
        void setMainPassViewport(const Viewport& viewport) { m_mainPassViewport = viewport; }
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

        /// The store entries of the pass type's colour and depth; false when the pass draws into
        /// a buffer this device never creates.
        void choosePassTarget(uint32_t pass, TextureBuffer*& color, DepthBuffer*& depth);
        /// The frame buffer object of the key, built with the colour texture and depth renderbuffer
        /// (0: none) on first use; 0 when GL gave no name.
        uint32_t bindFrameBuffer(uint64_t key, uint32_t colorTexture, uint32_t depthRenderbuffer);
        void setViewportRect(int32_t x, int32_t y, int32_t width, int32_t height)
        {
            setViewport(x, y, x + width, y + height);
        }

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
        Viewport m_mainPassViewport;
        uint32_t m_targetWidth = 1280;
        uint32_t m_targetHeight = 720;
        bool m_renderBuffersCreated = false;
        bool m_lowQualityTargets = false;
        bool m_videoPlaying = false;
        Texture* m_thumbnailTexture = nullptr; // not owned
        bool m_thumbnailReady = false;
        bool m_thumbnailReady2 = false; // its file is still to be written

        // ---- Vertex and index buffers, deferred GL work, vertex streams: members ----

        // ---- Textures: members ----
    };
}
