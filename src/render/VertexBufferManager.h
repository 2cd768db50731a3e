#pragma once

#include "core/containers/SafeArray.h"
#include "core/thread/Mutex.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;
    class TYG_IndexBuffer;
    class TYG_VertexBuffer;

    /// Allocates and frees the adapter's vertex and index buffer records and releases buffers a
    /// number of frames after they were dropped, so that a frame in flight or a loading thread
    /// never sees its buffer go. The device work is the adapter's.
    class GFXAdapter_VertexBufferManager
    {
    public:
        /// A release waiting for its frame.
        struct RequestDelay
        {
            int32_t m_frames = 0;     // updates left before the release; 0 or less releases at the next
            void* m_buffer = nullptr; // TYG_VertexBuffer or TYG_IndexBuffer, after the list
        };

        /// The device size of the shared dynamic vertex buffer.
        static constexpr uint32_t kSharedVertexBufferSize = 0x200000;

        /// The adapter is not owned and outlives the manager (it is its member).
        explicit GFXAdapter_VertexBufferManager(GFXAdapter& adapter);
        /// Releases the shared buffer and every release still waiting.
        ~GFXAdapter_VertexBufferManager();
        GFXAdapter_VertexBufferManager(const GFXAdapter_VertexBufferManager&) = delete;
        GFXAdapter_VertexBufferManager& operator=(const GFXAdapter_VertexBufferManager&) = delete;

        /// The device buffer is made only when vertexCount * stride is not 0.
        TYG_VertexBuffer* createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride, bool dynamic,
                                             uint32_t tag);
        /// The device buffer is always made, also for count 0.
        TYG_IndexBuffer* createIndexBuffer(uint32_t count, bool dynamic);
        /// Null is ignored. A buffer on the shared buffer's device storage leaves that storage alone.
        void removeVertexBuffer(TYG_VertexBuffer* buffer);
        /// Null is ignored.
        void removeIndexBuffer(TYG_IndexBuffer* buffer);
        /// Any thread. The buffer goes at the (frames + 1)-th updateDelayedReleases(); null is ignored.
        void removeVertexBufferDelay(TYG_VertexBuffer* buffer, int32_t frames);
        void removeIndexBufferDelay(TYG_IndexBuffer* buffer, int32_t frames);
        /// Once per frame: releases what is due and counts the others down a frame.
        void updateDelayedReleases();
        /// Releases every buffer still waiting, without waiting for its frame: for the device's
        /// end, while the platform adapter can still free what its buffers hold.
        void releaseDelayedNow();
        /// Vertex and index buffers waiting for their frame; any thread.
        uint32_t getPendingReleaseCount();

        /// Locks bytes 0 to size; out and the buffer's m_lockedPtr get the device's address.
        void lockVertexBufferAll(TYG_VertexBuffer* buffer, void*& out);
        void unlockVertexBufferAll(TYG_VertexBuffer* buffer);
        /// out gets the device's shadow copy of all the indices (null when the device gives none).
        void lockIndexBuffer(TYG_IndexBuffer* buffer, void*& out);
        void unlockIndexBuffer(TYG_IndexBuffer* buffer);

        /// At device set-up: one dynamic buffer of kSharedVertexBufferSize bytes; nothing when it exists.
        void createSharedVertexBuffer();
        /// When the device goes away; nothing when there is none.
        void releaseSharedVertexBuffer();
        /// Null until createSharedVertexBuffer().
        TYG_VertexBuffer* getSharedDynamicVertexBuffer() const { return m_sharedDynamicVertexBuffer; }

    private:
        using DelayList = SafeArray<RequestDelay, 8, MemoryId::ID_SAFE_ARRAY>;

        void destroyVertexBuffer(TYG_VertexBuffer* buffer);
        void destroyIndexBuffer(TYG_IndexBuffer* buffer);

        GFXAdapter& m_adapter;
        Mutex m_vertexListMutex;
        Mutex m_indexListMutex;
        DelayList m_vertexReleaseDelays; // under m_vertexListMutex
        DelayList m_indexReleaseDelays;  // under m_indexListMutex
        TYG_VertexBuffer* m_sharedDynamicVertexBuffer = nullptr; // owned
    };
}
