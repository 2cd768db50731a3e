#include "files/file/FileMemoryShared.h"

#include "core/memory/Memory.h"

#include <cstring>

namespace TYG
{
    FileMemoryShared::FileMemoryShared(uint64_t size)
        : m_buffer(nullptr), m_size(0), m_position(0), m_directData(nullptr), m_ownsBuffer(true)
    {
        m_mutex.init();
        // new[] of the engine never throws: a failed allocation leaves an empty file.
        if (size > 0 && size <= static_cast<uint64_t>(SIZE_MAX))
            m_buffer = new (MemoryId::ID_DATA_OBJECTS) unsigned char[static_cast<size_t>(size)];
        if (m_buffer)
            m_size = size;
    }

    FileMemoryShared::~FileMemoryShared()
    {
        if (m_ownsBuffer && m_buffer)
            delete[] m_buffer;
        m_buffer = nullptr;
        m_mutex.destroy();
    }

    bool FileMemoryShared::open(const Path& path, uint32_t mode, uint32_t extra)
    {
        (void)path;
        (void)mode;
        (void)extra;
        return false;
    }

    bool FileMemoryShared::read(void* buffer, uint32_t size, uint32_t* countRead)
    {
        csAutoLock lock(m_mutex);
        if (m_position >= m_size)
        {
            if (countRead)
                *countRead = 0;
            return false;
        }
        const uint64_t remaining = m_size - m_position;
        const uint32_t count = remaining < size ? static_cast<uint32_t>(remaining) : size;
        if (count > 0)
            std::memcpy(buffer, m_buffer + m_position, count);
        m_position += count;
        if (countRead)
            *countRead = count;
        return true;
    }

    bool FileMemoryShared::read(void* buffer, uint32_t size)
    {
        if (m_position > m_size || m_size - m_position < size)
            return false;
        if (size > 0)
            std::memcpy(buffer, m_buffer + m_position, size);
        m_position += size;
        return true;
    }

    uint64_t FileMemoryShared::seek(int64_t offset, uint16_t origin)
    {
        csAutoLock lock(m_mutex);
        if (origin == kSeekBegin)
            m_position = static_cast<uint64_t>(offset);
        else if (origin == kSeekCurrent)
            m_position += static_cast<uint64_t>(offset);
        return m_position;
    }
}
