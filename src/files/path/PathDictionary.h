#pragma once

#include "core/containers/Fwd.h"
#include "core/string/String8.h"

#include <pthread.h>

#include <cstdint>

namespace TYG
{
    /// Plain (non-recursive) mutex: cheaper than the engine's recursive one, for locks
    /// that are held for a few instructions and never re-entered.
    class TYG_THREAD_FASTMUTEX
    {
    public:
        TYG_THREAD_FASTMUTEX() { pthread_mutex_init(&m_mutex, nullptr); }
        ~TYG_THREAD_FASTMUTEX() { pthread_mutex_destroy(&m_mutex); }
        TYG_THREAD_FASTMUTEX(const TYG_THREAD_FASTMUTEX&) = delete;
        TYG_THREAD_FASTMUTEX& operator=(const TYG_THREAD_FASTMUTEX&) = delete;

        void lock() { pthread_mutex_lock(&m_mutex); }
        void unlock() { pthread_mutex_unlock(&m_mutex); }

    private:
        pthread_mutex_t m_mutex;
    };

    /// One interned directory text. Its address is the directory's identity: paths
    /// compare entries by pointer, so an entry never moves and is never freed before
    /// the dictionary.
    struct MapEntry
    {
        String8 text;          // normalised, ends with '/'
        uint32_t refCount = 0; // paths that hold this entry; guarded by the dictionary's mutex
        MapEntry* next = nullptr; // owned; another text whose hash equals this one's
    };

    /// Process-wide interning of directory texts with reference counts. Entries are
    /// found by the hash of their text, then confirmed by comparing the text itself,
    /// so two texts whose hashes collide get two entries.
    class PathDictionary
    {
    public:
        static constexpr uint32_t kBucketCount = 256;
        using HashFunction = uint32_t (*)(const char* text);

        /// The default hash is the engine's case-insensitive StrToCRC; tests pass another to force collisions.
        explicit PathDictionary(HashFunction hash = nullptr);
        ~PathDictionary();
        PathDictionary(const PathDictionary&) = delete;
        PathDictionary& operator=(const PathDictionary&) = delete;

        /// The global instance, built on first use; null once it has been destroyed at exit,
        /// so that paths outliving it release nothing.
        static PathDictionary* get();

        /// The entry of a directory text with one reference taken; null for a null or empty text.
        MapEntry* fetchStringEntry(const char* text);
        /// Caller holds the lock. Finds the entry of text under crc or creates it with count 0.
        /// Null only when memory runs out.
        MapEntry* getMapEntry_Unsafe(const char* text, uint32_t crc);
        static uint32_t getHash(uint32_t crc) { return (crc + (crc >> 8)) & 0xFFu; }

        void referenceEntry(MapEntry* entry);
        /// A count already at 0 is left alone.
        void releaseEntry(MapEntry* entry);

        /// Under the lock; for checks and tests.
        uint32_t getRefCount(const MapEntry* entry);
        /// Distinct directory texts interned so far.
        uint32_t getEntryCount();

    private:
        using Bucket = map<uint32_t, MapEntry>;

        HashFunction m_hash;
        Bucket* m_buckets; // kBucketCount maps, keyed by the hash of the text
        TYG_THREAD_FASTMUTEX m_mutex;
    };
}
