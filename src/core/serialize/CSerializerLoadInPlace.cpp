#include "core/serialize/CSerializerLoadInPlace.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"

namespace TYG
{
    CSerializerLoadInPlace::CSerializerLoadInPlace()
    {
        m_properties |= kPropLoadInPlace;
    }

    CSerializerLoadInPlace::~CSerializerLoadInPlace()
    {
        Close();
    }

    void CSerializerLoadInPlace::releaseOwnedBlock()
    {
        if (m_ownsBlock)
        {
            if (m_allocator.getMemBuffer() == m_block)
                m_allocator.setMemBuffer(nullptr);
            Memory::free(m_block);
        }
        m_ownsBlock = false;
        m_block = nullptr;
    }

    void CSerializerLoadInPlace::Init(ArchiveMemory* archive, bool ownsArchive, char* block)
    {
        releaseOwnedBlock();
        CSerializerObjectBinary::Init(archive, ownsArchive);
        m_sizeWritten = false;
        m_blockSize = 0;
        if (m_archive == nullptr)
            return;
        m_sizePos = m_archive->getSeekPos();
        if (!m_isReading)
        {
            uint32_t placeholder = 0;
            m_archive->serialize(placeholder);
            return;
        }
        uint32_t size = 0;
        m_archive->serialize(size);
        // The size is checked against the stream before anything is allocated: a few bytes
        // must not ask for megabytes.
        if (hasError() || size == 0 || size > getMaxBlockSize(getStreamBytes()))
        {
            setError();
            return;
        }
        if (block == nullptr)
        {
            block = static_cast<char*>(Memory::mallocCategory(size, MemoryId::ID_LOAD_IN_PLACE));
            if (block == nullptr)
            {
                setError();
                return;
            }
            m_ownsBlock = true;
        }
        m_block = block;
        m_blockSize = size;
        m_allocator.setMemBuffer(block, size);
    }

    void CSerializerLoadInPlace::Close()
    {
        if (m_archive != nullptr && !m_isReading && !m_sizeWritten)
        {
            uint32_t size = m_memCount.getMemCount();
            const bool readable = size <= getMaxBlockSize(getStreamBytes());
            if (m_archive->seek(m_sizePos))
                m_archive->serialize(size);
            m_sizeWritten = true;
            if (!readable)
                setError();
        }
        // A block handed to a root now belongs to it; one that never was is freed here.
        releaseOwnedBlock();
    }

    uint32_t CSerializerLoadInPlace::getStreamBytes() const
    {
        const uint32_t start = m_sizePos >= 4 ? m_sizePos - 4 : 0;
        return m_archive != nullptr && m_archive->getSize() > start ? m_archive->getSize() - start : 0;
    }

    void CSerializerLoadInPlace::serializeString8(const char* name, String8& value)
    {
        if (!m_isReading)
        {
            uint32_t length = value.getLen();
            m_archive->serialize(length);
            if (length > 0)
            {
                m_memCount.incrMemory(length + 1, 1);
                m_archive->serializeBlock8(const_cast<char*>(value.cStr()), length);
            }
            return;
        }
        if (m_allocator.getMemBuffer() == nullptr)
        {
            CSerializerObjectBinary::serializeString8(name, value);
            return;
        }
        uint32_t length = 0;
        m_archive->serialize(length);
        if (hasError() || length > getRemainingBytes() || !m_allocator.allocString(value, length))
        {
            setError();
            m_allocator.allocString(value, 0);
            return;
        }
        if (length == 0)
            return;
        char* text = value.getBufferForWrite();
        m_archive->serializeBlock8(text, length);
        text[length] = 0;
    }
}
