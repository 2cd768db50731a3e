#pragma once

#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class File;

    /// Read-ahead ring in front of one file. Small reads are served from the ring; a
    /// refill reads up to the end of the ring, so refills line up on multiples of the
    /// capacity in file positions. Not thread-safe: one reader at a time.
    ///
    /// The cached bytes are the file's bytes from tell() up to tell() + getCacheSize();
    /// they lie contiguously in the ring, and while any are cached the file stands at
    /// their end.
    class BundleCache
    {
    public:
        /// Capacity used by bundle files.
        static constexpr uint32_t kBundleCapacity = 0x20000;

        /// file is not owned and may be null (every read then fails). capacity: a power of two.
        BundleCache(File* file, uint32_t capacity);
        ~BundleCache();
        BundleCache(const BundleCache&) = delete;
        BundleCache& operator=(const BundleCache&) = delete;

        /// False when the ring could not be allocated.
        bool isValid() const { return m_buffer != nullptr; }

        /// Bytes copied; 0 for a null destination or a zero count; -1 when a refill from
        /// the file fails (bytes copied before it are then lost to the count, not to tell()).
        int32_t read(void* destination, uint32_t count);
        /// Moving backwards or past the cached bytes drops them. Answers the new position.
        uint64_t seek(uint64_t position);

        uint64_t tell() const { return m_position; }
        uint32_t getCacheSize() const { return static_cast<uint32_t>(m_end - m_position); }
        uint32_t getCacheCapacity() const { return m_capacity; }

    private:
        File* m_file;             // not owned
        uint32_t m_capacity;
        unsigned char* m_buffer;  // m_capacity bytes, memory id 26; null when the allocation failed
        uint64_t m_position;      // read position in the file
        uint64_t m_end;           // file position up to which bytes are cached; never below m_position
    };
}
