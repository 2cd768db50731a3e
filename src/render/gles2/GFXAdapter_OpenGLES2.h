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
        /// False when no program can draw; otherwise the vertex streams are sent and the draw may go.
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
        void setVertexBufferStreams(TYG_VertexBuffer* vb);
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
    };
}
