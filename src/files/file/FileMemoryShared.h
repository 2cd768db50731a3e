#pragma once

#include "core/thread/Mutex.h"
#include "files/file/File.h"

#include <cstdint>

namespace TYG
{
    /// A file held whole in memory, filled once by its creator through getDataForWrite()
    /// and read-only afterwards. The counted read and seek each lock the object; a seek
    /// followed by a read is not atomic, so readers sharing one object pair them under
    /// a lock of their own.
    class FileMemoryShared : public File
    {
    public:
        /// Allocates size bytes (memory id 26). When that fails the file is empty:
        /// getDataForWrite() is null and the length 0.
        explicit FileMemoryShared(uint64_t size);
        ~FileMemoryShared() override;

        using File::open;
        using File::read;

        /// The buffer, for the creator to fill before reading begins; null when the allocation failed.
        unsigned char* getDataForWrite() { return m_buffer; }

        bool open(const Path& path, uint32_t mode, uint32_t extra) override;
        void* getDirectData() override { return m_directData; }
        /// Copies min(size, remaining); false when nothing remains.
        bool read(void* buffer, uint32_t size, uint32_t* countRead) override;
        /// Copies nothing and answers false when fewer than size bytes remain.
        bool read(void* buffer, uint32_t size) override;
        void close() override {}
        uint64_t getLength() override { return m_size; }
        /// kSeekBegin sets, kSeekCurrent moves, any other origin leaves the position.
        /// A position past the end is kept; reads from there copy nothing.
        uint64_t seek(int64_t offset, uint16_t origin) override;

        uint64_t getPosition() const { return m_position; }

    private:
        Mutex m_mutex;
        unsigned char* m_buffer; // m_size bytes, memory id 26; null when empty
        uint64_t m_size;
        uint64_t m_position;
        void* m_directData;      // always null
        bool m_ownsBuffer;       // the destructor frees m_buffer
    };
}
