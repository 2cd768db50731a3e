#pragma once

#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// One open data file: a plain file, a file held in memory or a packed file of a
    /// bundle. Created with memory id 26 and given back through FileManager::closeFile.
    /// Sizes and positions are 64-bit; one read or write moves at most 4 GiB.
    class File
    {
    public:
        /// Mode bits of open: without kModeWrite a file is opened for reading.
        static constexpr uint32_t kModeRead = 2;
        static constexpr uint32_t kModeWrite = 4;

        /// Origins of seek.
        static constexpr uint16_t kSeekBegin = 0;
        static constexpr uint16_t kSeekCurrent = 1;
        static constexpr uint16_t kSeekEnd = 2;

        File() = default;
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        virtual ~File();

        /// extra is not used by the engine's file classes.
        virtual bool open(const Path& path, uint32_t mode, uint32_t extra);
        /// Builds a path from the text (flags 0) and opens that.
        virtual bool open(const char* text, uint32_t mode, uint32_t extra);
        /// Null in every engine class.
        virtual void* getDirectData();
        /// Reads up to size bytes; countRead (may be null) receives the bytes delivered.
        virtual bool read(void* buffer, uint32_t size, uint32_t* countRead);
        /// True only when exactly size bytes were read.
        virtual bool read(void* buffer, uint32_t size);
        /// Reserved slot; answers true.
        virtual bool readAsync(void* buffer, uint32_t size, uint64_t offset, uint32_t* countRead);
        /// countWritten (may be null) receives the bytes written.
        virtual bool write(const void* bytes, uint32_t size, uint32_t* countWritten);
        virtual bool write(const void* bytes, uint32_t size);
        virtual void close();
        virtual uint64_t getLength();
        /// origin: kSeekBegin, kSeekCurrent or kSeekEnd. Answers the new position.
        virtual uint64_t seek(int64_t offset, uint16_t origin);
        /// The platform handle (a FILE* for plain files), or null.
        virtual void* getHandle();
        /// Reserved slots, kept in the interface for platform files that need them.
        virtual uint32_t getAlignment();
        virtual uint32_t alignSize(uint32_t size);
        virtual void* mapRegion(uint64_t offset, uint32_t size, uint32_t flags);
        virtual void flush();

        /// Whether the object sits in one of the file manager's caches.
        void setCached(bool cached) { m_cached = cached; }
        bool isCached() const { return m_cached; }

    private:
        bool m_cached = false;
    };
}
