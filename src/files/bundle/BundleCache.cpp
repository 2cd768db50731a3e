#include "files/bundle/BundleCache.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "files/file/File.h"

#include <cstring>

namespace TYG
{
    BundleCache::BundleCache(File* file, uint32_t capacity)
        : m_file(file), m_capacity(capacity), m_buffer(nullptr), m_position(0), m_end(0)
    {
        TYG_ASSERT(capacity != 0 && (capacity & (capacity - 1)) == 0, "BundleCache capacity must be a power of two");
        if (capacity != 0 && (capacity & (capacity - 1)) == 0)
            m_buffer = new (MemoryId::ID_DATA_OBJECTS) unsigned char[capacity];
    }

    BundleCache::~BundleCache()
    {
        operator delete[](m_buffer, MemoryId::ID_DATA_OBJECTS);
    }

    uint64_t BundleCache::seek(uint64_t position)
    {
        // Going back drops the window even when the bytes are still in the ring: keeping
        // them would need the ring to remember what lies before the read position.
        if (position < m_position || position > m_end)
            m_end = position;
        m_position = position;
        return m_position;
    }

    int32_t BundleCache::read(void* destination, uint32_t count)
    {
        if (destination == nullptr || count == 0)
            return 0;
        if (m_buffer == nullptr || m_file == nullptr)
            return -1;
        // The count answered is signed.
        if (count > 0x7FFFFFFFu)
            count = 0x7FFFFFFFu;

        const uint64_t mask = m_capacity - 1;
        unsigned char* out = static_cast<unsigned char*>(destination);
        uint32_t total = 0;
        while (count > 0)
        {
            if (m_end == m_position)
            {
                // Fill only up to the end of the ring so the cached bytes stay contiguous.
                const uint32_t index = static_cast<uint32_t>(m_end & mask);
                const uint32_t wanted = m_capacity - index;
                uint32_t delivered = 0;
                if (!m_file->read(m_buffer + index, wanted, &delivered))
                    return -1;
                if (delivered == 0)
                    return static_cast<int32_t>(total);
                if (delivered > wanted)
                    delivered = wanted;
                m_end += delivered;
            }
            const uint64_t cached = m_end - m_position;
            const uint32_t step = cached < count ? static_cast<uint32_t>(cached) : count;
            std::memcpy(out, m_buffer + (m_position & mask), step);
            out += step;
            m_position += step;
            total += step;
            count -= step;
        }
        return static_cast<int32_t>(total);
    }
}
