// Vertex and index buffers on GL. Any thread may make, fill and drop them, but only the graphics
// thread may call GL: elsewhere the work is queued and done at the next frame start.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"
#include "render/GPUBuffers.h"
#include "render/gles2/GLCalls.h"

#include <cstdint>

namespace TYG
{
    namespace
    {
        // No graphics thread recorded yet (tests, start-up) means the caller is the one.
        bool onGraphicsThread()
        {
            const uint32_t graphicThread = ThreadInfo::getGraphicThreadId();
            return graphicThread == 0 || graphicThread == getCurrentThreadId();
        }

        GLenum usageOf(bool dynamic) { return dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }

        GLuint glNameOf(uint64_t handle) { return static_cast<GLuint>(handle); }

        template <class List, class T>
        void clearEntries(List& list, const T* buffer)
        {
            for (uint64_t i = 0; i < list.size(); ++i)
                if (list[i] == buffer)
                    list[i] = nullptr;
        }

        template <class List>
        uint32_t countEntries(const List& list)
        {
            uint32_t count = 0;
            for (uint64_t i = 0; i < list.size(); ++i)
                count += list[i] != nullptr ? 1u : 0u;
            return count;
        }
    }

    // ---- Vertex buffers ----

    void GFXAdapter_OpenGLES2::deviceCreateVertexBuffer(TYG_VertexBuffer* vb)
    {
        if (vb == nullptr)
            return;
        vb->m_handle = 0;
        vb->m_dirtySize = 0;
        if (vb->m_cpuCopy != nullptr)
        {
            Memory::alignedFree(vb->m_cpuCopy);
            vb->m_cpuCopy = nullptr;
        }
        if (onGraphicsThread())
        {
            createVertexBufferNow(vb);
            return;
        }
        vb->m_state = GPU_BUFFER_CREATION_PENDING;
        AddPendingCreateVertexBuffer(vb);
    }

    void GFXAdapter_OpenGLES2::createVertexBufferNow(TYG_VertexBuffer* vb)
    {
        GLuint name = 0;
        TYG_GL(glGenBuffers, 1, &name);
        if (name != 0)
        {
            TYG_GL(glBindBuffer, GL_ARRAY_BUFFER, name);
            // A null source reserves the store without a scratch block; the first upload fills it.
            TYG_GL(glBufferData, GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb->m_size), nullptr, usageOf(vb->m_dynamic));
            // The attribute pointers keep their own buffer; the next apply rebinds the current one.
            m_vertexStreamsDirty = true;
        }
        vb->m_handle = name;
        vb->m_state = GPU_BUFFER_CREATED;
    }

    void GFXAdapter_OpenGLES2::deviceLockVertexBuffer(TYG_VertexBuffer* vb, void*& out, uint32_t offset, uint32_t size,
                                                     uint32_t)
    {
        out = nullptr;
        if (vb == nullptr || vb->m_size == 0 || offset > vb->m_size || size > vb->m_size - offset)
            return;
        // No GL store and none on its way (GL gave no name): the bytes could go nowhere, and the
        // buffer's owner releases only buffers with a name, so a copy would never be freed. Read on
        // the graphics thread only: elsewhere the flush may be giving the buffer its name right now.
        if (onGraphicsThread() && vb->m_handle == 0 && vb->m_state != GPU_BUFFER_CREATION_PENDING)
            return;
        if (vb->m_cpuCopy == nullptr)
        {
            vb->m_cpuCopy = Memory::alignedMalloc(vb->m_size, 16);
            if (vb->m_cpuCopy == nullptr)
                return;
            vb->m_dirtySize = 0;
        }
        if (vb->m_dirtySize != 0)
        {
            const uint32_t start = offset < vb->m_dirtyOffset ? offset : vb->m_dirtyOffset;
            const uint32_t lockEnd = offset + size;
            const uint32_t dirtyEnd = vb->m_dirtyOffset + vb->m_dirtySize;
            vb->m_dirtySize = (lockEnd > dirtyEnd ? lockEnd : dirtyEnd) - start;
            vb->m_dirtyOffset = start;
        }
        else
        {
            vb->m_dirtyOffset = offset;
            vb->m_dirtySize = size;
        }
        out = static_cast<uint8_t*>(vb->m_cpuCopy) + offset;
    }

    void GFXAdapter_OpenGLES2::deviceUnlockVertexBuffer(TYG_VertexBuffer* vb)
    {
        if (vb == nullptr)
            return;
        // A creation still queued has no GL store yet: the upload waits behind it in the flush.
        if (onGraphicsThread() && vb->m_state != GPU_BUFFER_CREATION_PENDING)
            uploadVertexBufferNow(vb);
        else
            AddPendingCreateUnlockVertexBuffer(vb);
    }

    void GFXAdapter_OpenGLES2::uploadVertexBufferNow(TYG_VertexBuffer* vb)
    {
        if (vb->m_dirtySize == 0 || vb->m_cpuCopy == nullptr)
            return;
        if (vb->m_handle != 0)
        {
            TYG_GL(glBindBuffer, GL_ARRAY_BUFFER, glNameOf(vb->m_handle));
            TYG_GL(glBufferSubData, GL_ARRAY_BUFFER, static_cast<GLintptr>(vb->m_dirtyOffset),
                   static_cast<GLsizeiptr>(vb->m_dirtySize), static_cast<uint8_t*>(vb->m_cpuCopy) + vb->m_dirtyOffset);
            m_vertexStreamsDirty = true;
        }
        vb->m_dirtySize = 0;
    }

    void GFXAdapter_OpenGLES2::deviceReleaseVertexBuffer(TYG_VertexBuffer* vb)
    {
        if (vb == nullptr)
            return;
        csAutoLock lock(m_vertexBufferMutex);
        // Whatever state it is in, the buffer leaves every queue: the flush must not touch it once it is freed.
        dropQueuedVertexBufferWork(vb);
        TYG_VertexBufferStruct released{vb->m_handle, vb->m_cpuCopy};
        // Cleared at once, so a second release finds nothing to delete.
        vb->m_handle = 0;
        vb->m_cpuCopy = nullptr;
        vb->m_dirtySize = 0;
        if (released.glName == 0)
        {
            // Never made on GL (its creation was still queued): only the CPU copy goes.
            Memory::alignedFree(released.cpuCopy);
            vb->m_state = GPU_BUFFER_NONE;
        }
        else if (onGraphicsThread())
        {
            if (vb == m_currentVertexBuffer)
                m_currentVertexBuffer = nullptr;
            deleteVertexBufferNow(released);
            vb->m_state = GPU_BUFFER_NONE;
        }
        else
        {
            vb->m_state = GPU_BUFFER_RELEASE_PENDING;
            if (!m_pendingVertexBufferReleases.push_back(released))
                Memory::alignedFree(released.cpuCopy); // out of memory: the GL name is lost, not the bytes
        }
    }

    void GFXAdapter_OpenGLES2::deleteVertexBufferNow(TYG_VertexBufferStruct& buffer)
    {
        const GLuint name = glNameOf(buffer.glName);
        if (name != 0)
        {
            TYG_GL(glDeleteBuffers, 1, &name);
            if (name == m_currentArrayBuffer)
            {
                // GL unbinds a deleted buffer; nothing may point into it any more.
                m_currentArrayBuffer = 0;
                m_currentVertexBuffer = nullptr;
                m_describedStreams = 0;
                m_vertexStreamsDirty = true;
            }
        }
        buffer.glName = 0;
        if (buffer.cpuCopy != nullptr)
        {
            Memory::alignedFree(buffer.cpuCopy);
            buffer.cpuCopy = nullptr;
        }
    }

    void GFXAdapter_OpenGLES2::removePendingVertexBufferCreate(TYG_VertexBuffer* vb)
    {
        csAutoLock lock(m_vertexBufferMutex);
        clearEntries(m_pendingVertexBufferCreates, vb);
    }

    void GFXAdapter_OpenGLES2::cancelPendingVertexBufferCreation(TYG_VertexBuffer* vb)
    {
        if (vb == nullptr)
            return;
        csAutoLock lock(m_vertexBufferMutex);
        // The owner saw no name, but a flush may have made the buffer since: then it is a release
        // (the mutex is recursive).
        if (vb->m_handle != 0)
        {
            deviceReleaseVertexBuffer(vb);
            return;
        }
        // Its queued upload goes too, and with it the CPU copy nobody else frees.
        dropQueuedVertexBufferWork(vb);
        Memory::alignedFree(vb->m_cpuCopy);
        vb->m_cpuCopy = nullptr;
        vb->m_dirtySize = 0;
        vb->m_state = GPU_BUFFER_NONE;
    }

    void GFXAdapter_OpenGLES2::dropQueuedVertexBufferWork(TYG_VertexBuffer* vb)
    {
        clearEntries(m_pendingVertexBufferCreates, vb);
        clearEntries(m_pendingVertexBufferUnlocks, vb);
    }

    void GFXAdapter_OpenGLES2::AddPendingCreateVertexBuffer(TYG_VertexBuffer* vb)
    {
        csAutoLock lock(m_vertexBufferMutex);
        m_pendingVertexBufferCreates.push_back(vb);
    }

    void GFXAdapter_OpenGLES2::AddPendingCreateUnlockVertexBuffer(TYG_VertexBuffer* vb)
    {
        csAutoLock lock(m_vertexBufferMutex);
        m_pendingVertexBufferUnlocks.push_back(vb);
    }

    void GFXAdapter_OpenGLES2::AddPendingReleaseVertexBuffer(TYG_VertexBuffer* vb)
    {
        csAutoLock lock(m_vertexBufferMutex);
        dropQueuedVertexBufferWork(vb);
        if (m_pendingVertexBufferReleases.push_back({vb->m_handle, vb->m_cpuCopy}))
        {
            // The queued record owns them now.
            vb->m_handle = 0;
            vb->m_cpuCopy = nullptr;
        }
    }

    // ---- Index buffers ----

    void GFXAdapter_OpenGLES2::deviceCreateIndexBuffer(TYG_IndexBuffer* ib)
    {
        if (ib == nullptr)
            return;
        ib->m_handle = 0;
        if (ib->m_cpuCopy != nullptr)
        {
            Memory::alignedFree(ib->m_cpuCopy);
            ib->m_cpuCopy = nullptr;
        }
        if (onGraphicsThread())
        {
            createIndexBufferNow(ib);
            return;
        }
        ib->m_state = GPU_BUFFER_CREATION_PENDING;
        AddPendingCreateIndexBuffer(ib);
    }

    void GFXAdapter_OpenGLES2::createIndexBufferNow(TYG_IndexBuffer* ib)
    {
        GLuint name = 0;
        TYG_GL(glGenBuffers, 1, &name);
        if (name != 0)
        {
            TYG_GL(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, name);
            TYG_GL(glBufferData, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib->m_count) * 2, nullptr,
                   usageOf(ib->m_dynamic));
            // The index draws read whatever is bound at draw time: put the current one back.
            if (m_currentElementBuffer != 0)
                TYG_GL(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_currentElementBuffer);
        }
        ib->m_handle = name;
        ib->m_state = GPU_BUFFER_CREATED;
    }

    void* GFXAdapter_OpenGLES2::deviceLockIndexBuffer(TYG_IndexBuffer* ib)
    {
        if (ib == nullptr || ib->m_count == 0)
            return nullptr;
        if (ib->m_cpuCopy == nullptr)
            ib->m_cpuCopy = Memory::alignedMallocCategory(static_cast<uint64_t>(ib->m_count) * 2, 16,
                                                          MemoryId::ID_TABLES, 0);
        return ib->m_cpuCopy;
    }

    void GFXAdapter_OpenGLES2::deviceUnlockIndexBuffer(TYG_IndexBuffer* ib)
    {
        if (ib == nullptr)
            return;
        if (onGraphicsThread() && ib->m_state != GPU_BUFFER_CREATION_PENDING)
            uploadIndexBufferNow(ib);
        else
            AddPendingCreateUnlockIndexBuffer(ib);
    }

    void GFXAdapter_OpenGLES2::uploadIndexBufferNow(TYG_IndexBuffer* ib)
    {
        if (ib->m_cpuCopy == nullptr)
            return;
        const GLuint name = glNameOf(ib->m_handle);
        if (name != 0)
        {
            TYG_GL(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, name);
            TYG_GL(glBufferSubData, GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib->m_count) * 2,
                   ib->m_cpuCopy);
            if (m_currentElementBuffer != 0 && m_currentElementBuffer != name)
                TYG_GL(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_currentElementBuffer);
        }
        Memory::alignedFree(ib->m_cpuCopy);
        ib->m_cpuCopy = nullptr;
    }

    void GFXAdapter_OpenGLES2::deviceReleaseIndexBuffer(TYG_IndexBuffer* ib)
    {
        if (ib == nullptr)
            return;
        csAutoLock lock(m_indexBufferMutex);
        dropQueuedIndexBufferWork(ib);
        TYG_IndexBufferStruct released{ib->m_handle, ib->m_cpuCopy};
        ib->m_handle = 0;
        ib->m_cpuCopy = nullptr;
        if (released.glName == 0)
        {
            Memory::alignedFree(released.cpuCopy);
            ib->m_state = GPU_BUFFER_NONE;
        }
        else if (onGraphicsThread())
        {
            if (ib == m_currentIndexBuffer)
                m_currentIndexBuffer = nullptr;
            deleteIndexBufferNow(released);
            ib->m_state = GPU_BUFFER_NONE;
        }
        else
        {
            ib->m_state = GPU_BUFFER_RELEASE_PENDING;
            if (!m_pendingIndexBufferReleases.push_back(released))
                Memory::alignedFree(released.cpuCopy);
        }
    }

    void GFXAdapter_OpenGLES2::deleteIndexBufferNow(TYG_IndexBufferStruct& buffer)
    {
        const GLuint name = glNameOf(buffer.glName);
        if (name != 0)
        {
            TYG_GL(glDeleteBuffers, 1, &name);
            if (name == m_currentElementBuffer)
            {
                m_currentElementBuffer = 0;
                m_currentIndexBuffer = nullptr;
            }
        }
        buffer.glName = 0;
        if (buffer.cpuCopy != nullptr)
        {
            Memory::alignedFree(buffer.cpuCopy);
            buffer.cpuCopy = nullptr;
        }
    }

    void GFXAdapter_OpenGLES2::dropQueuedIndexBufferWork(TYG_IndexBuffer* ib)
    {
        clearEntries(m_pendingIndexBufferCreates, ib);
        clearEntries(m_pendingIndexBufferUnlocks, ib);
    }

    void GFXAdapter_OpenGLES2::AddPendingCreateIndexBuffer(TYG_IndexBuffer* ib)
    {
        csAutoLock lock(m_indexBufferMutex);
        m_pendingIndexBufferCreates.push_back(ib);
    }

    void GFXAdapter_OpenGLES2::AddPendingCreateUnlockIndexBuffer(TYG_IndexBuffer* ib)
    {
        csAutoLock lock(m_indexBufferMutex);
        m_pendingIndexBufferUnlocks.push_back(ib);
    }

    void GFXAdapter_OpenGLES2::AddPendingReleaseIndexBuffer(TYG_IndexBuffer* ib)
    {
        csAutoLock lock(m_indexBufferMutex);
        dropQueuedIndexBufferWork(ib);
        if (m_pendingIndexBufferReleases.push_back({ib->m_handle, ib->m_cpuCopy}))
        {
            ib->m_handle = 0;
            ib->m_cpuCopy = nullptr;
        }
    }

    // ---- The frame start's flush ----

    void GFXAdapter_OpenGLES2::processPendingResources()
    {
        processPendingTextureWork();
        processPendingBufferWork();
    }

    void GFXAdapter_OpenGLES2::processPendingBufferWork()
    {
        // Creations before uploads: a buffer made and filled off thread in one frame exists before its bytes go.
        {
            csAutoLock lock(m_vertexBufferMutex);
            for (uint64_t i = 0; i < m_pendingVertexBufferCreates.size(); ++i)
                if (TYG_VertexBuffer* vb = m_pendingVertexBufferCreates[i])
                    createVertexBufferNow(vb);
            m_pendingVertexBufferCreates.clear();
            for (uint64_t i = 0; i < m_pendingVertexBufferUnlocks.size(); ++i)
                if (TYG_VertexBuffer* vb = m_pendingVertexBufferUnlocks[i])
                    uploadVertexBufferNow(vb);
            m_pendingVertexBufferUnlocks.clear();
            for (uint64_t i = 0; i < m_pendingVertexBufferReleases.size(); ++i)
                deleteVertexBufferNow(m_pendingVertexBufferReleases[i]);
            m_pendingVertexBufferReleases.clear();
        }
        csAutoLock lock(m_indexBufferMutex);
        for (uint64_t i = 0; i < m_pendingIndexBufferCreates.size(); ++i)
            if (TYG_IndexBuffer* ib = m_pendingIndexBufferCreates[i])
                createIndexBufferNow(ib);
        m_pendingIndexBufferCreates.clear();
        for (uint64_t i = 0; i < m_pendingIndexBufferUnlocks.size(); ++i)
            if (TYG_IndexBuffer* ib = m_pendingIndexBufferUnlocks[i])
                uploadIndexBufferNow(ib);
        m_pendingIndexBufferUnlocks.clear();
        for (uint64_t i = 0; i < m_pendingIndexBufferReleases.size(); ++i)
            deleteIndexBufferNow(m_pendingIndexBufferReleases[i]);
        m_pendingIndexBufferReleases.clear();
    }

    uint32_t GFXAdapter_OpenGLES2::getPendingVertexBufferWorkCount()
    {
        csAutoLock lock(m_vertexBufferMutex);
        return countEntries(m_pendingVertexBufferCreates) + countEntries(m_pendingVertexBufferUnlocks) +
               static_cast<uint32_t>(m_pendingVertexBufferReleases.size());
    }

    uint32_t GFXAdapter_OpenGLES2::getPendingIndexBufferWorkCount()
    {
        csAutoLock lock(m_indexBufferMutex);
        return countEntries(m_pendingIndexBufferCreates) + countEntries(m_pendingIndexBufferUnlocks) +
               static_cast<uint32_t>(m_pendingIndexBufferReleases.size());
    }

    void GFXAdapter_OpenGLES2::freeQueuedBufferCopies()
    {
        // No GL here: the context may be gone with the adapter. The names go with the context.
        for (uint64_t i = 0; i < m_pendingVertexBufferReleases.size(); ++i)
            Memory::alignedFree(m_pendingVertexBufferReleases[i].cpuCopy);
        m_pendingVertexBufferReleases.clear();
        for (uint64_t i = 0; i < m_pendingIndexBufferReleases.size(); ++i)
            Memory::alignedFree(m_pendingIndexBufferReleases[i].cpuCopy);
        m_pendingIndexBufferReleases.clear();
    }
}
