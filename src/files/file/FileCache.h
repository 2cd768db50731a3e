#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/thread/Mutex.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class File;
    class Filepack;

    /// One in-memory cache of the file manager: packed files already read whole (inflated
    /// or still compressed), keyed by the string id of their path, each waiting for the one
    /// later open that takes it out. The cache owns every file it holds.
    ///
    /// Every operation but getUsedSize holds the cache's recursive mutex. A caller that must
    /// keep a look-up and an add together (the file manager's loading add) holds lock()
    /// around them; it may take the bundle-read lock inside, never the reverse.
    class FileCache
    {
    public:
        /// Index of a cache in the file manager.
        enum CacheID : uint32_t
        {
            Cache_Uncompressed = 0, // files inflated by the decompression thread; no limit
            Cache_Preload = 1,      // files loaded ahead by the preload thread; 100,000,000 bytes
            Cache_Count = 2,
        };

        static constexpr uint64_t kPreloadLimit = 100000000;

        struct File
        {
            TYG::File* file = nullptr; // owned while the entry exists
            uint32_t size = 0;         // bytes counted in the used size: getFileSize at the add
        };

        typedef map<StringID, File> FileMap;

        /// limit: bytes the held files may count; 0 means no limit.
        explicit FileCache(uint64_t limit = 0);
        /// Deletes every file still held.
        ~FileCache();
        FileCache(const FileCache&) = delete;
        FileCache& operator=(const FileCache&) = delete;

        void setLimit(uint64_t limit);
        uint64_t getLimit() const { return m_limit; }

        /// Takes the file (positioned at its start, marked cached) under id. False when it
        /// does not fit the limit: the caller keeps it. A different file already held under
        /// id is deleted and its size no longer counted; adding the held file again changes
        /// nothing and answers true.
        bool add(StringID id, Filepack* file);
        /// The file under id, marked not cached; the caller owns it. Null when absent.
        TYG::File* take(StringID id);
        /// Deletes the file under id; false when absent.
        bool remove(StringID id);
        /// Deletes every held file.
        void clean();

        bool contains(StringID id);
        uint32_t getEntryCount();
        /// Sum of the held entries' sizes; read without the lock (may be one operation stale).
        uint64_t getUsedSize() const { return m_used.load(std::memory_order_relaxed); }

        /// Holds the cache's mutex across several operations (recursive).
        void lock() { m_mutex.lock(); }
        void unlock() { m_mutex.unlock(); }
        Mutex& getMutex() { return m_mutex; }

    private:
        Mutex m_mutex;
        uint64_t m_limit;
        std::atomic<uint64_t> m_used{0}; // written under the mutex; atomic for the lock-free getter
        FileMap m_entries;
    };
}
