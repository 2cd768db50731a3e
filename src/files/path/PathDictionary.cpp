#include "files/path/PathDictionary.h"

#include "core/containers/Map.h"
#include "core/memory/Memory.h"
#include "core/string/StringID.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        uint32_t defaultHash(const char* text) { return StrToCRC(text); }

        // Sets the flag before the dictionary member is destroyed: a path destroyed later
        // in the exit sequence then finds no dictionary instead of a dead one.
        bool s_globalDestroyed = false;

        struct GlobalDictionary
        {
            PathDictionary dictionary;
            ~GlobalDictionary() { s_globalDestroyed = true; }
        };

        class FastLock
        {
        public:
            explicit FastLock(TYG_THREAD_FASTMUTEX& mutex) : m_mutex(mutex) { m_mutex.lock(); }
            ~FastLock() { m_mutex.unlock(); }
            FastLock(const FastLock&) = delete;
            FastLock& operator=(const FastLock&) = delete;

        private:
            TYG_THREAD_FASTMUTEX& m_mutex;
        };
    }

    PathDictionary::PathDictionary(HashFunction hash)
        : m_hash(hash != nullptr ? hash : &defaultHash),
          m_buckets(new (MemoryId::ID_TABLES) Bucket[kBucketCount])
    {
    }

    PathDictionary::~PathDictionary()
    {
        if (m_buckets == nullptr)
            return;
        for (uint32_t b = 0; b < kBucketCount; ++b)
        {
            for (Bucket::iterator it = m_buckets[b].begin(); it != m_buckets[b].end(); ++it)
            {
                MapEntry* extra = it->second.next;
                while (extra != nullptr)
                {
                    MapEntry* following = extra->next;
                    delete extra;
                    extra = following;
                }
                it->second.next = nullptr;
            }
        }
        delete[] m_buckets;
    }

    PathDictionary* PathDictionary::get()
    {
        static GlobalDictionary s_global;
        return s_globalDestroyed ? nullptr : &s_global.dictionary;
    }

    MapEntry* PathDictionary::fetchStringEntry(const char* text)
    {
        if (text == nullptr || text[0] == 0)
            return nullptr;
        const uint32_t crc = m_hash(text);
        FastLock lock(m_mutex);
        MapEntry* entry = getMapEntry_Unsafe(text, crc);
        if (entry != nullptr)
            ++entry->refCount;
        return entry;
    }

    MapEntry* PathDictionary::getMapEntry_Unsafe(const char* text, uint32_t crc)
    {
        if (m_buckets == nullptr || text == nullptr)
            return nullptr;
        Bucket& bucket = m_buckets[getHash(crc)];
        Bucket::iterator it = bucket.find(crc);
        if (it == bucket.end())
        {
            it = bucket.InsertUnique(Bucket::value_type(crc, MapEntry())).first;
            if (it == bucket.end())
                return nullptr;
            it->second.text = text;
            return &it->second;
        }
        // A hash hit is not a match: a colliding text gets an entry of its own, chained
        // behind the first, or it would read back as the other directory.
        MapEntry* last = &it->second;
        for (MapEntry* entry = last; entry != nullptr; entry = entry->next)
        {
            if (std::strcmp(entry->text.cStr(), text) == 0)
                return entry;
            last = entry;
        }
        MapEntry* fresh = new (MemoryId::ID_TREE) MapEntry();
        if (fresh == nullptr)
            return nullptr;
        fresh->text = text;
        last->next = fresh;
        return fresh;
    }

    void PathDictionary::referenceEntry(MapEntry* entry)
    {
        if (entry == nullptr)
            return;
        FastLock lock(m_mutex);
        ++entry->refCount;
    }

    void PathDictionary::releaseEntry(MapEntry* entry)
    {
        if (entry == nullptr)
            return;
        FastLock lock(m_mutex);
        if (entry->refCount > 0)
            --entry->refCount;
    }

    uint32_t PathDictionary::getRefCount(const MapEntry* entry)
    {
        if (entry == nullptr)
            return 0;
        FastLock lock(m_mutex);
        return entry->refCount;
    }

    uint32_t PathDictionary::getEntryCount()
    {
        if (m_buckets == nullptr)
            return 0;
        FastLock lock(m_mutex);
        uint32_t count = 0;
        for (uint32_t b = 0; b < kBucketCount; ++b)
        {
            for (Bucket::iterator it = m_buckets[b].begin(); it != m_buckets[b].end(); ++it)
            {
                for (const MapEntry* entry = &it->second; entry != nullptr; entry = entry->next)
                    ++count;
            }
        }
        return count;
    }
}
