#include "render/VertexBufferManager.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"

namespace TYG
{
    namespace
    {
        // Swap-with-last erase puts an unseen entry at the same index, so the index only moves on
        // past an entry that stays: every entry is looked at exactly once.
        template <class Buffer, class Remove>
        void updateDelayList(SafeArray<GFXAdapter_VertexBufferManager::RequestDelay, 8, MemoryId::ID_SAFE_ARRAY>& list,
                             Remove remove)
        {
            uint32_t i = 0;
            while (i < list.size())
            {
                if (list[i].m_frames <= 0)
                {
                    Buffer* buffer = static_cast<Buffer*>(list[i].m_buffer);
                    list.eraseNoOrder(i);
                    remove(buffer);
                }
                else
                {
                    --list[i].m_frames;
                    ++i;
                }
            }
            if (list.empty())
                list.clear();
        }
    }

    GFXAdapter_VertexBufferManager::GFXAdapter_VertexBufferManager(GFXAdapter& adapter) : m_adapter(adapter)
    {
        m_vertexListMutex.init();
        m_indexListMutex.init();
    }

    GFXAdapter_VertexBufferManager::~GFXAdapter_VertexBufferManager()
    {
        releaseSharedVertexBuffer();
        // Waiting releases go now rather than leak with their records.
        releaseDelayedNow();
        m_vertexReleaseDelays.setCapacity(0);
        m_indexReleaseDelays.setCapacity(0);
        m_vertexListMutex.destroy();
        m_indexListMutex.destroy();
    }

    TYG_VertexBuffer* GFXAdapter_VertexBufferManager::createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat,
                                                                         uint32_t stride, bool dynamic, uint32_t tag)
    {
        TYG_ASSERT(uint64_t(vertexCount) * stride <= UINT32_MAX, "vertex buffer larger than 4 GiB");
        TYG_VertexBuffer* buffer = new (MemoryId::ID_VERTEX_BUFFERS) TYG_VertexBuffer();
        if (buffer == nullptr)
            return nullptr;
        buffer->m_vertexFormat = vertexFormat;
        buffer->m_vertexCount = vertexCount;
        buffer->m_stride = stride;
        buffer->m_size = vertexCount * stride;
        buffer->m_dynamic = dynamic;
        buffer->m_tag = tag;
        if (buffer->m_size != 0)
            m_adapter.deviceCreateVertexBuffer(buffer);
        return buffer;
    }

    TYG_IndexBuffer* GFXAdapter_VertexBufferManager::createIndexBuffer(uint32_t count, bool dynamic)
    {
        TYG_IndexBuffer* buffer = new (MemoryId::ID_GFX) TYG_IndexBuffer();
        if (buffer == nullptr)
            return nullptr;
        buffer->m_count = count;
        buffer->m_dynamic = dynamic;
        m_adapter.deviceCreateIndexBuffer(buffer);
        return buffer;
    }

    void GFXAdapter_VertexBufferManager::removeVertexBuffer(TYG_VertexBuffer* buffer)
    {
        if (buffer == nullptr)
            return;
        // A direct draw's record on the shared storage must not take that storage with it.
        if (m_sharedDynamicVertexBuffer != nullptr && buffer->m_handle == m_sharedDynamicVertexBuffer->m_handle)
            buffer->m_handle = 0;
        destroyVertexBuffer(buffer);
    }

    void GFXAdapter_VertexBufferManager::removeIndexBuffer(TYG_IndexBuffer* buffer)
    {
        if (buffer == nullptr)
            return;
        destroyIndexBuffer(buffer);
    }

    void GFXAdapter_VertexBufferManager::removeVertexBufferDelay(TYG_VertexBuffer* buffer, int32_t frames)
    {
        if (buffer == nullptr)
            return;
        csAutoLock lock(m_vertexListMutex);
        m_vertexReleaseDelays.push_back({frames, buffer});
    }

    void GFXAdapter_VertexBufferManager::removeIndexBufferDelay(TYG_IndexBuffer* buffer, int32_t frames)
    {
        if (buffer == nullptr)
            return;
        csAutoLock lock(m_indexListMutex);
        m_indexReleaseDelays.push_back({frames, buffer});
    }

    void GFXAdapter_VertexBufferManager::updateDelayedReleases()
    {
        // One list's lock at a time: a thread queuing on the other list never waits for this one.
        {
            csAutoLock lock(m_vertexListMutex);
            updateDelayList<TYG_VertexBuffer>(m_vertexReleaseDelays, [this](TYG_VertexBuffer* b) { removeVertexBuffer(b); });
        }
        {
            csAutoLock lock(m_indexListMutex);
            updateDelayList<TYG_IndexBuffer>(m_indexReleaseDelays, [this](TYG_IndexBuffer* b) { removeIndexBuffer(b); });
        }
    }

    void GFXAdapter_VertexBufferManager::releaseDelayedNow()
    {
        {
            csAutoLock lock(m_vertexListMutex);
            for (const RequestDelay& entry : m_vertexReleaseDelays)
                removeVertexBuffer(static_cast<TYG_VertexBuffer*>(entry.m_buffer));
            m_vertexReleaseDelays.clear();
        }
        csAutoLock lock(m_indexListMutex);
        for (const RequestDelay& entry : m_indexReleaseDelays)
            removeIndexBuffer(static_cast<TYG_IndexBuffer*>(entry.m_buffer));
        m_indexReleaseDelays.clear();
    }

    uint32_t GFXAdapter_VertexBufferManager::getPendingReleaseCount()
    {
        uint32_t count = 0;
        {
            csAutoLock lock(m_vertexListMutex);
            count += m_vertexReleaseDelays.size();
        }
        csAutoLock lock(m_indexListMutex);
        return count + m_indexReleaseDelays.size();
    }

    void GFXAdapter_VertexBufferManager::lockVertexBufferAll(TYG_VertexBuffer* buffer, void*& out)
    {
        void* data = nullptr;
        m_adapter.deviceLockVertexBuffer(buffer, data, 0, buffer->m_size, 0);
        buffer->m_lockedPtr = data;
        out = data;
    }

    void GFXAdapter_VertexBufferManager::unlockVertexBufferAll(TYG_VertexBuffer* buffer)
    {
        m_adapter.deviceUnlockVertexBuffer(buffer);
        buffer->m_lockedPtr = nullptr;
    }

    void GFXAdapter_VertexBufferManager::lockIndexBuffer(TYG_IndexBuffer* buffer, void*& out)
    {
        out = m_adapter.deviceLockIndexBuffer(buffer);
    }

    void GFXAdapter_VertexBufferManager::unlockIndexBuffer(TYG_IndexBuffer* buffer)
    {
        m_adapter.deviceUnlockIndexBuffer(buffer);
    }

    void GFXAdapter_VertexBufferManager::createSharedVertexBuffer()
    {
        if (m_sharedDynamicVertexBuffer != nullptr)
            return;
        // Counted in 32-bit words: the direct draws that use it bind their own format and stride.
        m_sharedDynamicVertexBuffer = createVertexBuffer(kSharedVertexBufferSize / 4, 0, 4, true, 0);
    }

    void GFXAdapter_VertexBufferManager::releaseSharedVertexBuffer()
    {
        // Cleared first, so that the removal does not take the buffer for a borrower of its storage.
        TYG_VertexBuffer* shared = m_sharedDynamicVertexBuffer;
        m_sharedDynamicVertexBuffer = nullptr;
        removeVertexBuffer(shared);
    }

    void GFXAdapter_VertexBufferManager::destroyVertexBuffer(TYG_VertexBuffer* buffer)
    {
        if (buffer->m_handle != 0)
        {
            m_adapter.deviceReleaseVertexBuffer(buffer);
        }
        else if (buffer->m_state == GPU_BUFFER_CREATION_PENDING)
        {
            m_adapter.cancelPendingVertexBufferCreation(buffer);
            buffer->m_state = GPU_BUFFER_NONE;
        }
        delete buffer;
    }

    void GFXAdapter_VertexBufferManager::destroyIndexBuffer(TYG_IndexBuffer* buffer)
    {
        m_adapter.deviceReleaseIndexBuffer(buffer);
        delete buffer;
    }
}
