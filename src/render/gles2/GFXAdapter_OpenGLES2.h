#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Color.h"
#include "core/thread/Mutex.h"
#include "render/BasePlatformTexture.h"
#include "render/GFXAdapter.h"

#include <atomic>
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

        /// A GL texture and the CPU copy that lockTexture handed out. Records use memory id 35.
        class PlatformTexture : public BasePlatformTexture
        {
        public:
            explicit PlatformTexture(uint32_t glTexture) : m_glTexture(glTexture) {}
            /// Frees a lock buffer still held; the GL name is deletePlatformTexture's to free.
            ~PlatformTexture() override;

            uint32_t m_glTexture = 0;
            void* m_lockBuffer = nullptr; // 16-byte aligned, memory id 35; null while unlocked
        };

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
        uint32_t getPendingTextureUploadCount();
        uint32_t getPendingTextureDeleteCount();

        /// Units from kSamplerCount up are ignored. Filters are kept but never sent to GL.
        void setSamplerState(uint32_t unit, uint32_t state, bool value) override;
        void setSamplerTexture(uint32_t unit, BasePlatformTexture* texture, bool linear);
        void setTextureAddressMode(uint32_t unit, uint32_t addressU, uint32_t addressV);
        void clearBoundTextures();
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
        /// Empty textures and render targets in 16-bit texels.
        void setLowQualityTargets(bool low) { m_lowQualityTargets = low; }
        bool isLowQualityTargets() const { return m_lowQualityTargets; }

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
        bool m_lowQualityTargets = false;
    };
}
