#include "files/bundle/Filepack.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleFile.h"
#include "files/file/FileManager.h"

#include <zlib.h>

#include <cstring>

namespace TYG
{
    namespace
    {
        /// Holds the file manager's bundle-read lock for a scope; no lock without a file manager.
        class BundleReadLock
        {
        public:
            BundleReadLock() : m_manager(FileManager::getptr())
            {
                if (m_manager != nullptr)
                    m_manager->lockBundleRead();
            }
            ~BundleReadLock()
            {
                if (m_manager != nullptr)
                    m_manager->unlockBundleRead();
            }
            BundleReadLock(const BundleReadLock&) = delete;
            BundleReadLock& operator=(const BundleReadLock&) = delete;

        private:
            FileManager* m_manager;
        };

        // At least one byte, so that an empty file still has a copy to hand over.
        unsigned char* allocateCopy(uint32_t size)
        {
            return new (MemoryId::ID_DATA_OBJECTS) unsigned char[size != 0 ? size : 1u];
        }

        void freeCopy(unsigned char* data)
        {
            operator delete[](data, MemoryId::ID_DATA_OBJECTS);
        }

        // Deflate packs at most 1032 plain bytes into one (258-byte matches at two bits each):
        // a table claiming more than that of its stored bytes is corrupt, and its plain size,
        // up to 4 GiB from a few bytes, must not be allocated.
        constexpr uint64_t kMaxDeflateRatio = 1032;
    }

    Filepack::Filepack(BundleFile* bundle, uint64_t offset, uint32_t size, uint32_t compressedSize, const Path& path)
        : m_compressedSize(compressedSize),
          m_storedCompressedSize(compressedSize),
          m_size(size),
          m_offset(offset),
          m_bundle(bundle),
          m_path(path)
    {
        if (m_bundle != nullptr)
            m_bundle->addTrackedReference(this);
    }

    Filepack::~Filepack()
    {
        if (m_bundle != nullptr)
            m_bundle->removeTrackedReference(this);
        freeCopy(m_data);
    }

    uint32_t Filepack::readUnlocked(void* buffer, uint32_t length)
    {
        if (buffer == nullptr)
            return 0;
        // The memory copy, and the stored bytes in the bundle, both span getFileSize() bytes.
        const uint64_t stored = getFileSize();
        const uint64_t remaining = m_position < stored ? stored - m_position : 0;
        const uint32_t wanted = remaining < length ? static_cast<uint32_t>(remaining) : length;
        if (wanted == 0)
            return 0;

        uint32_t delivered = 0;
        if (m_data != nullptr)
        {
            std::memcpy(buffer, m_data + m_position, wanted);
            delivered = wanted;
        }
        else if (m_bundle != nullptr)
        {
            m_bundle->read(m_offset + m_position, buffer, wanted, &delivered);
            if (delivered > wanted)
                delivered = wanted;
        }
        m_position += delivered;
        return delivered;
    }

    bool Filepack::read(void* buffer, uint32_t length, uint32_t* countRead)
    {
        uint32_t delivered = 0;
        {
            BundleReadLock lock;
            delivered = readUnlocked(buffer, length);
        }
        if (countRead != nullptr)
            *countRead = delivered;
        return true;
    }

    bool Filepack::read(void* buffer, uint32_t length)
    {
        uint32_t delivered = 0;
        read(buffer, length, &delivered);
        return delivered == length;
    }

    uint64_t Filepack::seek(int64_t offset, uint16_t origin)
    {
        if (origin == kSeekBegin)
        {
            m_position = offset > 0 ? static_cast<uint64_t>(offset) : 0u;
        }
        else if (origin == kSeekCurrent)
        {
            if (offset >= 0)
                m_position += static_cast<uint64_t>(offset);
            else
                m_position = static_cast<uint64_t>(-offset) > m_position ? 0u : m_position - static_cast<uint64_t>(-offset);
        }
        return m_position;
    }

    bool Filepack::loadInMemory(uint32_t keepCompressed)
    {
        const bool decompress = keepCompressed == 0 && isCompressed();
        if (m_data == nullptr)
        {
            BundleReadLock lock;
            const uint32_t stored = getFileSize();
            unsigned char* copy = allocateCopy(stored);
            if (copy == nullptr)
                return false;
            uint32_t delivered = 0;
            if (m_bundle != nullptr && stored != 0)
                m_bundle->read(m_offset, copy, stored, &delivered);
            // A short copy would be served as the file: keep none.
            if (delivered != stored || (m_bundle == nullptr && stored != 0))
            {
                freeCopy(copy);
                return false;
            }
            m_data = copy;
        }
        // Read from the start, whatever loaded the copy.
        m_position = 0;
        if (decompress)
            return uncompress();
        return true;
    }

    bool Filepack::uncompress()
    {
        if (!isCompressed())
            return true;
        if (m_data == nullptr || m_size > m_compressedSize * kMaxDeflateRatio)
            return false;
        unsigned char* plain = allocateCopy(m_size);
        if (plain == nullptr)
            return false;
        uLongf plainLength = m_size;
        const int result = ::uncompress(plain, &plainLength, m_data, m_compressedSize);
        // Anything but the exact plain size is corrupt data.
        if (result != Z_OK || plainLength != m_size)
        {
            freeCopy(plain);
            return false;
        }
        freeCopy(m_data);
        m_data = plain;
        m_compressedSize = 0;
        m_position = 0;
        return true;
    }

    bool Filepack::readAll(ArchiveMemory& out)
    {
        if (isCompressed() && !loadInMemory(0))
            return false;

        const uint32_t length = m_size;
        if (m_data != nullptr)
        {
            out.initWithBuffer(m_data, length);
            out.rewindForReading();
            m_data = nullptr;
            // The bundle holds the stored bytes: without the copy the file is compressed again.
            m_compressedSize = m_storedCompressedSize;
            m_position = 0;
            return true;
        }

        out.init(length, length, true);
        if (out.hasError() || out.getSize() != length || (length != 0 && out.getPtrForWrite() == nullptr))
            return false;
        const uint64_t saved = m_position;
        m_position = 0;
        uint32_t delivered = 0;
        read(out.getPtrForWrite(), length, &delivered);
        m_position = saved;
        out.rewindForReading();
        return delivered == length;
    }
}
