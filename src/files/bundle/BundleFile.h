#pragma once

#include "core/containers/Map.h"
#include "core/thread/Mutex.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class BundleCache;
    class File;
    class Filepack;
    class SharableBundleHeader;

    /// One open handle on one bundle file: the underlying file (on disk, or read whole
    /// into memory), a read-ahead ring in front of it, the bundle's shared header, and
    /// the packed files that currently read through it. The bundle manager creates one
    /// per bundle and per reading thread (memory-mode bundles are shared) and deletes it.
    ///
    /// Reads are not locked here: packed files hold the file manager's bundle-read lock
    /// around them. The set of packed files is locked, since packed files are destroyed
    /// by whichever thread last held them (readers, caches, the decompression thread).
    class BundleFile
    {
    public:
        /// Streamed from disk through the ring, or read whole into memory at open.
        static constexpr uint32_t kModeStreamed = 0;
        static constexpr uint32_t kModeInMemory = 1;

        /// Deletes a bundle file that is marked for delete and no longer read through; the
        /// bundle manager installs one that also gives back the header reference.
        using DeleteHandler = void (*)(BundleFile* bundle);
        /// Null restores the default, a plain delete.
        static void setDeleteHandler(DeleteHandler handler);

        BundleFile();
        virtual ~BundleFile();
        BundleFile(const BundleFile&) = delete;
        BundleFile& operator=(const BundleFile&) = delete;

        /// Opens the bundle file at path in mode kModeStreamed or kModeInMemory. With
        /// readHeader the boot header and the file table are read and checked, and header
        /// is filled from them; else header was filled by an earlier open of the bundle.
        /// A file whose header, table or entries do not fit its length fails to open.
        /// dataSignature (may be null) receives the bundle's data signature.
        bool open(const Path& path, uint32_t mode, SharableBundleHeader* header, bool readHeader,
                  uint32_t* dataSignature);
        /// The same over a file that is already open (a memory file, say); path only names the
        /// bundle. The bundle file owns file from the call on, whatever the answer.
        bool open(File* file, const Path& path, uint32_t mode, SharableBundleHeader* header, bool readHeader,
                  uint32_t* dataSignature);

        /// Copies up to count bytes from the absolute file position (the caller adds the
        /// data start). Always true: bytesRead (may be null) receives the bytes delivered,
        /// fewer than count when the file ends or fails.
        bool read(uint64_t position, void* destination, uint32_t count, uint32_t* bytesRead);

        /// A new packed file for path, or null when the bundle does not hold it, or when
        /// it is compressed and cannot be loaded (or, unless deferInflate, inflated).
        /// Give it back with FileManager::closeFile or delete.
        Filepack* openFilepack(const Path& path, bool deferInflate);
        /// openFilepack in two steps, for a caller that must not hold its lock while a file
        /// loads. First the packed file, nothing loaded: from now on it keeps this bundle
        /// file alive (a delete waits for it). Null when the bundle does not hold the path.
        Filepack* createFilepack(const Path& path);
        /// Then, with no lock needed: a compressed file's stored bytes loaded, and inflated
        /// unless deferInflate. On failure the file is deleted (its bundle file may go with
        /// it) and the answer is null; null stays null.
        static Filepack* loadFilepack(Filepack* file, bool deferInflate);

        bool hasFile(const Path& path) const;
        /// 0 when absent.
        uint32_t getFileSize(const Path& path) const;
        /// 0xFFFFFFFF when absent, 0 when stored plain.
        uint32_t getCompressedSize(const Path& path) const;
        /// 0 when absent.
        uint64_t getFileTime(const Path& path) const;
        /// Absolute position of the file's stored bytes, their size and whether they are
        /// compressed; false when the bundle does not hold the file.
        bool getFilePosition(const Path& path, uint64_t& position, uint64_t& storedSize, bool& compressed) const;

        /// Called by the Filepack constructor and destructor.
        void addTrackedReference(Filepack* file);
        /// May delete this bundle file (see deleteIfUnused): do not touch it afterwards.
        void removeTrackedReference(Filepack* file);
        /// Deletes this bundle file through the delete handler when it is marked for delete
        /// and no packed file reads through it. Answers true when it did.
        bool deleteIfUnused();
        /// A snapshot: the set may change as soon as the lock is released.
        set<Filepack*> GetTrackedReferences();
        uint32_t getTrackedReferenceCount();

        const Path& getFilename() const { return m_filename; }
        SharableBundleHeader* getSharableHeader() const { return m_header; }
        /// Replaces the pointer only; references stay the bundle manager's business.
        void overrideHeader(SharableBundleHeader* header) { m_header = header; }
        /// Also the shared header's priority.
        void setPriority(FileManager::BundlePriority priority);
        FileManager::BundlePriority getPriority() const { return m_priority; }
        bool isPersistent() const { return m_mode == kModeInMemory; }
        void markForDelete();
        bool isMarkedForDelete();
        /// Mode back to streamed and the shared header no longer persistent.
        void prepareFinalDelete();
        uint32_t getEngineSignature() const { return m_engineSignature; }
        uint64_t getFileStart() const { return m_fileStart; }
        /// Base of the bundle's range of global read positions; set by the bundle manager.
        uint64_t getPositionBase() const { return m_positionBase; }
        void setPositionBase(uint64_t base) { m_positionBase = base; }
        BundleCache* getCache() const { return m_cache; }

    private:
        bool openUnderlyingFile(const Path& path);
        bool readHeaderAndTable();
        /// The open's steps once m_file is set: the header and table, the start, the cache.
        bool finishOpen(SharableBundleHeader* header, bool readHeader, uint32_t* dataSignature);
        void releaseUnderlyingFile();
        /// With m_trackedMutex held: true for the one caller that must delete this object.
        bool claimDeleteLocked();
        void runDelete();

        File* m_file = nullptr;               // hwFile, FileMemoryShared or the file handed to open; owned
        uint64_t m_fileStart = 0;             // start of the data region
        uint64_t m_filePosition = 0;          // where m_file stands
        bool m_markedForDelete = false;       // guarded by m_trackedMutex
        bool m_deleting = false;              // guarded by m_trackedMutex: one thread wins the delete
        Path m_filename;
        SharableBundleHeader* m_header = nullptr; // one reference held, released by the bundle manager
        uint32_t m_engineSignature = 0;
        BundleCache* m_cache = nullptr;       // owned; created by a successful open
        uint64_t m_positionBase = 0;
        FileManager::BundlePriority m_priority = FileManager::BundlePriority_1;
        uint32_t m_mode = kModeStreamed;
        set<Filepack*> m_trackedReferences;   // not owned; guarded by m_trackedMutex
        Mutex m_trackedMutex;

        static DeleteHandler s_deleteHandler;
    };
}
