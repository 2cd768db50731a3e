#include "files/bundle/BundleFile.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleBootHeader.h"
#include "files/bundle/BundleCache.h"
#include "files/bundle/FilePackMaster.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileMemoryShared.h"
#include "files/file/hwFile.h"

namespace TYG
{
    BundleFile::DeleteHandler BundleFile::s_deleteHandler = nullptr;

    void BundleFile::setDeleteHandler(DeleteHandler handler)
    {
        s_deleteHandler = handler;
    }

    BundleFile::BundleFile()
    {
        m_trackedMutex.init();
    }

    BundleFile::~BundleFile()
    {
        {
            // Packed files that outlive their bundle keep only their memory copy.
            csAutoLock lock(m_trackedMutex);
            for (set<Filepack*>::iterator it = m_trackedReferences.begin(); it != m_trackedReferences.end(); ++it)
                (*it)->detachFromBundle();
            m_trackedReferences.clear();
        }
        delete m_cache;
        m_cache = nullptr;
        releaseUnderlyingFile();
        m_trackedMutex.destroy();
    }

    void BundleFile::releaseUnderlyingFile()
    {
        if (m_file == nullptr)
            return;
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }

    bool BundleFile::openUnderlyingFile(const Path& path)
    {
        if (m_mode == kModeInMemory)
        {
            const uint64_t length = hwFile::getFileSize(path);
            // One read moves at most 4 GiB; a bundle cannot be smaller than its boot header.
            if (length < BundleBootHeader::kSerializedSize || length > 0xFFFFFFFFull)
                return false;
            FileMemoryShared* memory = new (MemoryId::ID_DATA_OBJECTS) FileMemoryShared(length);
            if (memory == nullptr)
                return false;
            if (memory->getDataForWrite() == nullptr)
            {
                delete memory;
                return false;
            }
            hwFile* disk = new (MemoryId::ID_DATA_OBJECTS) hwFile();
            if (disk == nullptr || !disk->open(path, File::kModeRead, 0))
            {
                delete disk;
                delete memory;
                return false;
            }
            const bool readWhole = disk->read(memory->getDataForWrite(), static_cast<uint32_t>(length));
            if (FileManager* manager = FileManager::getptr())
                manager->closeFile(disk);
            else
                delete disk;
            if (!readWhole)
            {
                delete memory;
                return false;
            }
            m_file = memory;
            return true;
        }

        hwFile* disk = new (MemoryId::ID_DATA_OBJECTS) hwFile();
        if (disk == nullptr)
            return false;
        if (!disk->open(path, File::kModeRead, 0))
        {
            delete disk;
            return false;
        }
        m_file = disk;
        return true;
    }

    bool BundleFile::readHeaderAndTable()
    {
        const uint64_t length = m_file->getLength();

        unsigned char bootBytes[BundleBootHeader::kSerializedSize];
        m_file->seek(0, File::kSeekBegin);
        if (!m_file->read(bootBytes, BundleBootHeader::getSerializedSize()))
            return false;
        ArchiveMemory bootArchive(bootBytes, BundleBootHeader::getSerializedSize());
        BundleBootHeader boot;
        boot.serialize(bootArchive);
        if (bootArchive.hasError() || !boot.isValidFor(length))
            return false;

        const uint32_t tableSize = boot.getTableSize();
        ArchiveMemory tableArchive(false);
        tableArchive.init(tableSize, tableSize, false);
        if (tableArchive.hasError() || tableArchive.getPtrForWrite() == nullptr ||
            tableArchive.getSize() != tableSize)
            return false;
        if (!m_file->read(tableArchive.getPtrForWrite(), tableSize))
            return false;
        tableArchive.rewindForReading();

        FilePackMaster master;
        master.serialize(tableArchive);
        if (tableArchive.hasError())
            return false;
        // Every file's stored bytes must lie inside the data region of this file.
        if (!master.fitsDataRegion(length - boot.fileStart))
            return false;

        m_header->fillFrom(master);
        m_header->setFileStart(boot.fileStart);
        m_header->setEngineSignature(boot.engineSignature);
        m_header->setDataSignature(boot.dataSignature);
        m_header->setPrio(m_priority);
        return true;
    }

    bool BundleFile::open(const Path& path, uint32_t mode, SharableBundleHeader* header, bool readHeader,
                          uint32_t* dataSignature)
    {
        TYG_ASSERT(m_file == nullptr, "BundleFile opened twice");
        TYG_ASSERT(header != nullptr, "BundleFile::open needs a header");
        if (m_file != nullptr || header == nullptr)
            return false;

        m_filename = path;
        m_mode = mode;
        if (!openUnderlyingFile(path))
            return false;
        return finishOpen(header, readHeader, dataSignature);
    }

    bool BundleFile::open(File* file, const Path& path, uint32_t mode, SharableBundleHeader* header, bool readHeader,
                          uint32_t* dataSignature)
    {
        TYG_ASSERT(m_file == nullptr, "BundleFile opened twice");
        TYG_ASSERT(header != nullptr, "BundleFile::open needs a header");
        TYG_ASSERT(file != nullptr, "BundleFile::open needs a file");
        if (m_file != nullptr || header == nullptr || file == nullptr)
        {
            if (file != nullptr)
            {
                file->close();
                delete file;
            }
            return false;
        }

        m_filename = path;
        m_mode = mode;
        m_file = file;
        return finishOpen(header, readHeader, dataSignature);
    }

    bool BundleFile::finishOpen(SharableBundleHeader* header, bool readHeader, uint32_t* dataSignature)
    {
        if (m_mode == kModeInMemory)
            header->setAsPersistent();
        m_header = header;

        if (readHeader && !readHeaderAndTable())
        {
            releaseUnderlyingFile();
            return false;
        }

        m_fileStart = m_header->getFileStart();
        // A header filled by another open of the same bundle was checked against the same file.
        if (m_fileStart > m_file->getLength())
        {
            releaseUnderlyingFile();
            return false;
        }
        m_filePosition = m_file->seek(static_cast<int64_t>(m_fileStart), File::kSeekBegin);
        m_engineSignature = m_header->getEngineSignature();
        if (dataSignature != nullptr)
            *dataSignature = m_header->getDataSignature();

        m_cache = new (MemoryId::ID_DATA_OBJECTS) BundleCache(m_file, BundleCache::kBundleCapacity);
        if (m_cache == nullptr || !m_cache->isValid())
        {
            delete m_cache;
            m_cache = nullptr;
            releaseUnderlyingFile();
            return false;
        }
        m_cache->seek(m_fileStart);
        return true;
    }

    bool BundleFile::read(uint64_t position, void* destination, uint32_t count, uint32_t* bytesRead)
    {
        uint32_t total = 0;
        if (m_cache == nullptr || m_file == nullptr || destination == nullptr)
        {
            if (bytesRead != nullptr)
                *bytesRead = 0;
            return true;
        }

        if (m_cache->tell() != position)
        {
            m_cache->seek(position);
            if (m_cache->getCacheSize() == 0)
                m_filePosition = m_file->seek(static_cast<int64_t>(position), File::kSeekBegin);
        }

        unsigned char* out = static_cast<unsigned char*>(destination);
        if (count > m_cache->getCacheCapacity())
        {
            // Large reads drain what is cached, then go straight to the file: no copy into the ring.
            const uint32_t cached = m_cache->getCacheSize();
            if (cached > 0)
            {
                const int32_t drained = m_cache->read(out, cached);
                if (drained > 0)
                {
                    out += drained;
                    count -= static_cast<uint32_t>(drained);
                    total += static_cast<uint32_t>(drained);
                }
                m_filePosition = m_cache->tell();
            }
            if (count > 0)
            {
                uint32_t delivered = 0;
                m_file->read(out, count, &delivered);
                if (delivered > count)
                    delivered = count;
                m_filePosition += delivered;
                total += delivered;
                m_cache->seek(m_filePosition);
            }
        }
        else
        {
            // A failed refill answers -1 even after copying: count what tell() moved.
            const uint64_t before = m_cache->tell();
            m_cache->read(out, count);
            m_filePosition = m_cache->tell() + m_cache->getCacheSize();
            total = static_cast<uint32_t>(m_cache->tell() - before);
        }

        if (bytesRead != nullptr)
            *bytesRead = total;
        return true;
    }

    Filepack* BundleFile::openFilepack(const Path& path, bool deferInflate)
    {
        return loadFilepack(createFilepack(path), deferInflate);
    }

    Filepack* BundleFile::createFilepack(const Path& path)
    {
        if (m_header == nullptr)
            return nullptr;
        const FileHeaderRuntime* entry = m_header->findFileHeader(path);
        if (entry == nullptr || !entry->hasOffset())
            return nullptr;
        return new (MemoryId::ID_DATA_OBJECTS)
            Filepack(this, m_fileStart + entry->getFirstOffset(), entry->size, entry->compressedSize, path);
    }

    Filepack* BundleFile::loadFilepack(Filepack* file, bool deferInflate)
    {
        if (file == nullptr)
            return nullptr;
        if (file->isCompressed() && !file->loadInMemory(deferInflate ? 1u : 0u))
        {
            // Corrupt data is never served. Deleting the file may delete its bundle file.
            delete file;
            return nullptr;
        }
        return file;
    }

    bool BundleFile::hasFile(const Path& path) const
    {
        return m_header != nullptr && m_header->hasFile(path);
    }

    uint32_t BundleFile::getFileSize(const Path& path) const
    {
        return m_header != nullptr ? m_header->getFileSize(path) : 0u;
    }

    uint32_t BundleFile::getCompressedSize(const Path& path) const
    {
        return m_header != nullptr ? m_header->getCompressedSize(path) : 0xFFFFFFFFu;
    }

    uint64_t BundleFile::getFileTime(const Path& path) const
    {
        return m_header != nullptr ? m_header->getFileTime(path) : 0u;
    }

    bool BundleFile::getFilePosition(const Path& path, uint64_t& position, uint64_t& storedSize,
                                     bool& compressed) const
    {
        const FileHeaderRuntime* entry = m_header != nullptr ? m_header->findFileHeader(path) : nullptr;
        if (entry == nullptr || !entry->hasOffset())
            return false;
        position = m_fileStart + entry->getFirstOffset();
        compressed = entry->isCompressed();
        storedSize = entry->getStoredSize();
        return true;
    }

    void BundleFile::addTrackedReference(Filepack* file)
    {
        csAutoLock lock(m_trackedMutex);
        m_trackedReferences.insert(file);
    }

    void BundleFile::removeTrackedReference(Filepack* file)
    {
        bool doDelete = false;
        {
            // Erase and decide under one lock: once unlocked, another thread may delete this object.
            csAutoLock lock(m_trackedMutex);
            m_trackedReferences.erase(file);
            doDelete = claimDeleteLocked();
        }
        if (doDelete)
            runDelete();
    }

    bool BundleFile::deleteIfUnused()
    {
        bool doDelete = false;
        {
            csAutoLock lock(m_trackedMutex);
            doDelete = claimDeleteLocked();
        }
        if (doDelete)
            runDelete();
        return doDelete;
    }

    bool BundleFile::claimDeleteLocked()
    {
        if (!m_markedForDelete || !m_trackedReferences.empty() || m_deleting)
            return false;
        m_deleting = true;
        return true;
    }

    void BundleFile::runDelete()
    {
        if (s_deleteHandler != nullptr)
            s_deleteHandler(this);
        else
            delete this;
    }

    set<Filepack*> BundleFile::GetTrackedReferences()
    {
        csAutoLock lock(m_trackedMutex);
        return m_trackedReferences;
    }

    uint32_t BundleFile::getTrackedReferenceCount()
    {
        csAutoLock lock(m_trackedMutex);
        return m_trackedReferences.size();
    }

    void BundleFile::setPriority(FileManager::BundlePriority priority)
    {
        m_priority = priority;
        if (m_header != nullptr)
            m_header->setPrio(priority);
    }

    void BundleFile::markForDelete()
    {
        csAutoLock lock(m_trackedMutex);
        m_markedForDelete = true;
    }

    bool BundleFile::isMarkedForDelete()
    {
        csAutoLock lock(m_trackedMutex);
        return m_markedForDelete;
    }

    void BundleFile::prepareFinalDelete()
    {
        m_mode = kModeStreamed;
        if (m_header != nullptr)
            m_header->prepareForDelete();
    }
}
