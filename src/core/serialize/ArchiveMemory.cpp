#include "core/serialize/ArchiveMemory.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveLinkTable.h"

#include <climits>
#include <cstring>

namespace TYG
{
    ArchiveMemory::ArchiveMemory(bool reading)
    {
        init(0, 0, reading);
    }

    ArchiveMemory::ArchiveMemory(const unsigned char* bytes, unsigned int length)
    {
        init(length, length, true);
        if (m_size == 0)
            return;
        if (bytes == nullptr)
        {
            m_size = 0;
            m_hasError = true;
            return;
        }
        std::memcpy(m_data, bytes, m_size);
    }

    ArchiveMemory::ArchiveMemory(const ArchiveMemory& other)
    {
        copyFrom(other);
    }

    ArchiveMemory& ArchiveMemory::operator=(const ArchiveMemory& other)
    {
        if (this != &other)
        {
            delete m_linkTable;
            m_linkTable = nullptr;
            freeBuffer();
            copyFrom(other);
        }
        return *this;
    }

    ArchiveMemory::~ArchiveMemory()
    {
        delete m_linkTable;
        freeBuffer();
    }

    void ArchiveMemory::copyFrom(const ArchiveMemory& other)
    {
        m_isReading = other.m_isReading;
        m_hasError = other.m_hasError;
        m_seekPos = other.m_seekPos;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        if (other.m_data == nullptr || other.m_capacity <= 0)
        {
            m_data = nullptr;
            m_size = 0;
            m_capacity = 0;
            return;
        }
        m_data = static_cast<unsigned char*>(Memory::mallocCategory(static_cast<uint64_t>(other.m_capacity), MemoryId::ID_ARCHIVE));
        if (m_data == nullptr)
        {
            m_seekPos = 0;
            m_size = 0;
            m_capacity = 0;
            m_hasError = true;
            return;
        }
        std::memcpy(m_data, other.m_data, other.m_size);
    }

    void ArchiveMemory::freeBuffer()
    {
        if (m_data != nullptr)
            Memory::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
    }

    void ArchiveMemory::init(unsigned int capacity, unsigned int size, bool reading)
    {
        m_hasError = false;
        m_isReading = reading;
        if (capacity > static_cast<unsigned int>(INT_MAX))
            m_hasError = true;
        else
            reserve(static_cast<int>(capacity));
        // The size never claims bytes that were not allocated.
        if (size > capacity || static_cast<int64_t>(size) > m_capacity)
        {
            m_hasError = true;
            size = static_cast<uint32_t>(m_capacity);
        }
        m_size = size;
    }

    void ArchiveMemory::initWithBuffer(unsigned char* buffer, unsigned int length)
    {
        freeBuffer();
        m_hasError = false;
        m_seekPos = 0;
        m_size = 0;
        if (buffer == nullptr || length > static_cast<unsigned int>(INT_MAX))
        {
            // Adopted all the same so the caller's block is not leaked.
            m_data = buffer;
            m_hasError = length != 0;
            return;
        }
        m_data = buffer;
        m_size = length;
        m_capacity = static_cast<int32_t>(length);
    }

    bool ArchiveMemory::reserve(int n)
    {
        if (n < 0)
        {
            m_hasError = true;
            return false;
        }
        if (n == 0)
        {
            freeBuffer();
            m_size = 0;
            m_seekPos = 0;
            return true;
        }
        unsigned char* fresh = static_cast<unsigned char*>(Memory::mallocCategory(static_cast<uint64_t>(n), MemoryId::ID_ARCHIVE));
        if (fresh == nullptr)
        {
            m_hasError = true;
            return false;
        }
        // A smaller capacity cuts the size: never copy more than the new buffer holds.
        uint32_t keep = m_size < static_cast<uint32_t>(n) ? m_size : static_cast<uint32_t>(n);
        if (m_data != nullptr && keep > 0)
            std::memcpy(fresh, m_data, keep);
        freeBuffer();
        m_data = fresh;
        m_capacity = n;
        m_size = keep;
        if (m_seekPos > m_size)
            m_seekPos = m_size;
        return true;
    }

    void ArchiveMemory::serializeInternalWrite(const unsigned char* bytes, int length)
    {
        if (m_hasError)
            return;
        if (length <= 0 || bytes == nullptr || m_seekPos > m_size)
        {
            m_hasError = length != 0 || m_seekPos > m_size;
            return;
        }
        uint64_t needed = static_cast<uint64_t>(m_size) + static_cast<uint64_t>(length);
        if (needed > static_cast<uint64_t>(INT_MAX))
        {
            m_hasError = true;
            return;
        }
        if (static_cast<uint64_t>(m_capacity) < needed)
        {
            uint64_t grown = needed * 2;
            if (grown > static_cast<uint64_t>(INT_MAX))
                grown = static_cast<uint64_t>(INT_MAX);
            if (!reserve(static_cast<int>(grown)))
                return;
        }
        // seek <= size, so seek + length <= size + length <= capacity.
        std::memcpy(m_data + m_seekPos, bytes, static_cast<size_t>(length));
        m_seekPos += static_cast<uint32_t>(length);
        if (m_seekPos >= m_size)
            m_size = m_seekPos;
    }

    void ArchiveMemory::serializeInternalRead(unsigned char* bytes, int length)
    {
        if (length == 0)
            return;
        if (length < 0 || bytes == nullptr)
        {
            m_hasError = true;
            return;
        }
        if (m_hasError || m_seekPos > m_size || static_cast<uint32_t>(length) > m_size - m_seekPos)
        {
            // Refused whole: the caller sees zeros, never a mix of real bytes and stale ones.
            m_hasError = true;
            std::memset(bytes, 0, static_cast<size_t>(length));
            return;
        }
        std::memcpy(bytes, m_data + m_seekPos, static_cast<size_t>(length));
        m_seekPos += static_cast<uint32_t>(length);
    }

    void ArchiveMemory::serializeBlock8Slow(void* bytes, unsigned int length)
    {
        if (length > static_cast<unsigned int>(INT_MAX))
        {
            m_hasError = true;
            if (m_isReading && bytes != nullptr)
                std::memset(bytes, 0, length);
            return;
        }
        if (m_isReading)
            serializeInternalRead(static_cast<unsigned char*>(bytes), static_cast<int>(length));
        else
            serializeInternalWrite(static_cast<const unsigned char*>(bytes), static_cast<int>(length));
    }

    bool ArchiveMemory::serializeAndCheck(ArchiveMemory& archive, uint32_t expected)
    {
        uint32_t value = expected;
        archive.serialize(value);
        return value == expected && !archive.hasError();
    }

    bool ArchiveMemory::seek(unsigned int pos)
    {
        if (pos > m_size)
        {
            m_hasError = true;
            return false;
        }
        m_seekPos = pos;
        return true;
    }

    void ArchiveMemory::rewindForReading()
    {
        m_seekPos = 0;
        m_isReading = true;
        m_hasError = false;
    }

    void ArchiveMemory::rewindForWriting()
    {
        m_seekPos = 0;
        m_size = 0;
        m_isReading = false;
        m_hasError = false;
    }

    void ArchiveMemory::clear()
    {
        freeBuffer();
        m_seekPos = 0;
        m_size = 0;
        m_hasError = false;
    }
}
