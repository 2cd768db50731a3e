#include "files/file/FileCache.h"

#include "files/bundle/Filepack.h"
#include "files/file/File.h"

namespace TYG
{
    FileCache::FileCache(uint64_t limit) : m_limit(limit)
    {
        m_mutex.init();
    }

    FileCache::~FileCache()
    {
        clean();
        m_mutex.destroy();
    }

    void FileCache::setLimit(uint64_t limit)
    {
        csAutoLock lock(m_mutex);
        m_limit = limit;
    }

    bool FileCache::add(StringID id, Filepack* file)
    {
        if (file == nullptr)
            return false;
        csAutoLock lock(m_mutex);
        const uint32_t size = file->getFileSize();
        FileMap::iterator held = m_entries.find(id);
        uint64_t used = m_used.load(std::memory_order_relaxed);
        if (held != m_entries.end())
        {
            if (held->second.file == file)
                return true;
            // The old entry goes if the new file fits: count it out before the limit test.
            used -= held->second.size;
        }
        if (m_limit != 0 && used + size > m_limit)
            return false;

        if (held != m_entries.end())
        {
            delete held->second.file;
            held->second.file = file;
            held->second.size = size;
        }
        else
        {
            File entry;
            entry.file = file;
            entry.size = size;
            if (!m_entries.insert(FileMap::value_type(id, entry)).second)
                return false; // no node could be had: the caller keeps the file
        }
        m_used.store(used + size, std::memory_order_relaxed);
        file->setCached(true);
        file->seek(0, TYG::File::kSeekBegin);
        return true;
    }

    TYG::File* FileCache::take(StringID id)
    {
        csAutoLock lock(m_mutex);
        FileMap::iterator held = m_entries.find(id);
        if (held == m_entries.end())
            return nullptr;
        TYG::File* file = held->second.file;
        m_used.store(m_used.load(std::memory_order_relaxed) - held->second.size, std::memory_order_relaxed);
        m_entries.erase(held);
        file->setCached(false);
        return file;
    }

    bool FileCache::remove(StringID id)
    {
        csAutoLock lock(m_mutex);
        FileMap::iterator held = m_entries.find(id);
        if (held == m_entries.end())
            return false;
        m_used.store(m_used.load(std::memory_order_relaxed) - held->second.size, std::memory_order_relaxed);
        delete held->second.file;
        m_entries.erase(held);
        return true;
    }

    void FileCache::clean()
    {
        csAutoLock lock(m_mutex);
        for (FileMap::iterator it = m_entries.begin(); it != m_entries.end(); ++it)
            delete it->second.file;
        m_entries.clear();
        m_used.store(0, std::memory_order_relaxed);
    }

    bool FileCache::contains(StringID id)
    {
        csAutoLock lock(m_mutex);
        return m_entries.find(id) != m_entries.end();
    }

    uint32_t FileCache::getEntryCount()
    {
        csAutoLock lock(m_mutex);
        return m_entries.size();
    }
}
