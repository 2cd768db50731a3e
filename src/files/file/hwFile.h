#pragma once

#include "core/string/String8.h"
#include "files/file/File.h"

#include <cstdint>
#include <cstdio>

namespace TYG
{
    /// A file of the host file system. Reading looks in the application package, then
    /// in Documents, then in Library/Application Support; writing goes to Documents only
    /// and is refused for a file that the package holds (the package is read-only).
    class hwFile : public File
    {
    public:
        hwFile() = default;
        ~hwFile() override;

        using File::open;
        using File::read;
        using File::write;

        bool open(const Path& path, uint32_t mode, uint32_t extra) override;
        /// False on a closed file or when nothing was read; countRead receives the bytes read.
        bool read(void* buffer, uint32_t size, uint32_t* countRead) override;
        bool read(void* buffer, uint32_t size) override;
        /// True only when all size bytes were written.
        bool write(const void* bytes, uint32_t size, uint32_t* countWritten) override;
        void close() override;
        uint64_t getLength() override;
        uint64_t seek(int64_t offset, uint16_t origin) override;
        void* getHandle() override { return m_handle; }

        bool isOpen() const { return m_handle != nullptr; }

        /// In the package, in Documents or in Library/Application Support.
        static bool exists(const Path& path);
        /// Size of the first copy that reading would open; 0 when there is none.
        static uint64_t getFileSize(const Path& path);
        /// Removes the package copy when there is one, else the Documents copy.
        static void deleteFile(const Path& path);
        /// Files outside bundles carry no time: always 0.
        static uint64_t getLastTimeWriteAccess(const Path& path);
        static uint64_t passThrough(uint64_t value, uint64_t unused);

        /// Full host path of the package's copy of a disk text, when the package holds it
        /// as a regular file. Fails without a system adapter or package folder.
        static bool findInPackage(const String8& diskText, String8& fullPath);

    private:
        FILE* m_handle = nullptr; // null while closed
    };
}
