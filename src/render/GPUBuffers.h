#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace TYG
{
    /// The device-side life of a GPU buffer; the platform adapter moves it on the graphics thread.
    enum GPUBufferState : uint32_t
    {
        GPU_BUFFER_NONE = 0,
        GPU_BUFFER_CREATED = 1,
        GPU_BUFFER_CREATION_PENDING = 2, // created off the graphics thread, not made yet
        GPU_BUFFER_RELEASE_PENDING = 3,
    };

    /// A block of vertices of one vertex format. Made, locked and removed through the adapter's
    /// buffer manager, which allocates it with memory id 36.
    class TYG_VertexBuffer
    {
    public:
        bool bIsDynamic() const { return m_dynamic; }

        uint32_t m_vertexFormat = 0; // tells the device the attribute layout
        uint32_t m_vertexCount = 0;
        uint32_t m_stride = 0;       // bytes per vertex
        uint64_t m_handle = 0;       // device buffer name (32 bits used); 0 when none
        uint32_t m_state = GPU_BUFFER_NONE;
        void* m_clientData = nullptr; // the caller's vertices for a direct draw's temporary record; null otherwise
        uint32_t m_size = 0;          // m_vertexCount * m_stride bytes
        uint32_t m_instanceCount = 1; // copies an instanced index draw makes of its indices
        uint32_t m_dirtySize = 0;     // bytes written since the last upload
        void* m_cpuCopy = nullptr;    // the device's shadow copy of the whole buffer, 16-byte aligned
        uint32_t m_dirtyOffset = 0;   // where the written range starts
        uint32_t m_tag = 0;           // the creator's mark, kept as given
        void* m_lockedPtr = nullptr;  // the last whole-buffer lock's address; null while unlocked
        bool m_dynamic = false;       // rewritten often
    };

    /// A block of 16-bit indices; allocated by the adapter's buffer manager with memory id 31.
    class TYG_IndexBuffer
    {
    public:
        bool bIsDynamic() const { return m_dynamic; }

        uint32_t m_count = 0;      // indices; the buffer holds twice as many bytes
        uint64_t m_handle = 0;     // device buffer name; 0 when none
        uint32_t m_state = GPU_BUFFER_NONE;
        void* m_cpuCopy = nullptr; // the device's shadow copy, from the lock to the unlock
        bool m_dynamic = false;
    };

    /// The copy into locked buffer memory: written once, in order, never read back (the GPU may
    /// read it through write-combined pages). Returns destination.
    inline void* TYG_MemcpyWriteCombined(void* destination, const void* source, size_t size)
    {
        return std::memcpy(destination, source, size);
    }
}
