#pragma once

#include "files/file/File.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class BundleFile;

    /// One packed file of a bundle. Reads go to the bundle file at the file's offset, or
    /// to a memory copy once the file was loaded (and inflated) whole. Every read holds
    /// the file manager's bundle-read lock. Used by one thread at a time; it may move to
    /// another thread (through a file cache) between uses.
    ///
    /// A read never runs past the file's stored bytes: requests are cut to what remains.
    class Filepack : public File
    {
    public:
        /// Registers itself with bundle (may be null) as a file reading through it.
        /// offset: absolute position of the stored bytes in the bundle file.
        Filepack(BundleFile* bundle, uint64_t offset, uint32_t size, uint32_t compressedSize, const Path& path);
        /// Unregisters from the bundle, which may delete the bundle.
        ~Filepack() override;

        using File::open;

        /// Always true; countRead (may be null) receives the bytes delivered.
        bool read(void* buffer, uint32_t length, uint32_t* countRead) override;
        /// True only when exactly length bytes were delivered.
        bool read(void* buffer, uint32_t length) override;
        /// The plain size, compressed or not.
        uint64_t getLength() override { return m_size; }
        /// kSeekBegin sets, kSeekCurrent moves; any other origin leaves the position.
        uint64_t seek(int64_t offset, uint16_t origin) override;

        /// Bytes the memory copy holds or will hold: compressedSize while compressed, else size.
        uint32_t getFileSize() const { return m_compressedSize != 0 ? m_compressedSize : m_size; }
        bool isCompressed() const { return m_compressedSize != 0; }
        bool isLoaded() const { return m_data != nullptr; }
        uint64_t getPosition() const { return m_position; }
        uint64_t getOffset() const { return m_offset; }
        const Path& getPath() const { return m_path; }
        BundleFile* getBundle() const { return m_bundle; }
        /// Called by a bundle file deleted while this file still names it: later reads
        /// come from the memory copy only.
        void detachFromBundle() { m_bundle = nullptr; }

        /// The whole plain file into out, rewound for reading. A memory copy is handed
        /// over without copying (the file then reads from the bundle again); a file still
        /// compressed is inflated first. False when any of it fails.
        bool readAll(ArchiveMemory& out);
        /// Reads the stored bytes whole into memory, then inflates them unless keepCompressed.
        /// The position goes back to 0. False when the allocation, the read or the inflation
        /// fails; a failed read keeps no memory copy.
        bool loadInMemory(uint32_t keepCompressed);
        /// Inflates the memory copy; true only when zlib answers Z_OK with exactly the plain
        /// size. On failure nothing changes. True at once for a plain file; false at once, with
        /// nothing allocated, for a plain size beyond what deflate can make of the stored bytes.
        bool uncompress();

    private:
        /// Copies up to length bytes at the position, without the lock.
        uint32_t readUnlocked(void* buffer, uint32_t length);

        uint32_t m_compressedSize;  // stored size while compressed; 0 once plain
        uint32_t m_storedCompressedSize; // compressedSize as the table gives it: restored when an inflated copy is handed over
        uint32_t m_size;            // plain size
        uint64_t m_position = 0;    // read position inside the file; may lie past the end
        uint64_t m_offset;          // absolute position of the stored bytes in the bundle file
        unsigned char* m_data = nullptr; // getFileSize() bytes, owned; null until loaded
        BundleFile* m_bundle;       // not owned; null for a detached file
        Path m_path;
    };
}
