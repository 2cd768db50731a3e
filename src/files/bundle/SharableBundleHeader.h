#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "files/bundle/FileHeaderRuntime.h"

#include <cstdint>

namespace TYG
{
    class FilePackMaster;
    class Path;

    /// Header and file table of one bundle, read once by its first open file and shared
    /// by every open file of the bundle. Allocated with memory id 70; the
    /// BundleHeaderStore owns it once stored.
    ///
    /// The reference count is atomic so a count read outside the store's mutex is never
    /// torn; the flags change only under that mutex. The table is written by the open
    /// that creates the header, before it is stored, and only read afterwards.
    class SharableBundleHeader
    {
    public:
        typedef map<StringID, FileHeaderRuntime> FileMap;

        SharableBundleHeader() = default;
        SharableBundleHeader(const SharableBundleHeader&) = delete;
        SharableBundleHeader& operator=(const SharableBundleHeader&) = delete;
        ~SharableBundleHeader();

        /// One more open file holds the header; clears the delete-pending mark.
        void addRef();
        /// One fewer; never below 0.
        void removeRef();
        uint32_t getRefCount() const;
        bool safeToDestroy() const { return getRefCount() == 0; }
        void markForDestroy() { m_deletePending = true; }
        bool isDeletePending() const { return m_deletePending; }
        bool needDestroy() const { return m_deletePending && getRefCount() == 0; }
        void setAsPersistent() { m_persistent = true; }
        bool isPersistent() const { return m_persistent; }
        /// Lets a persistent header go at shut-down.
        void prepareForDelete() { m_persistent = false; }

        void setPrio(int32_t prio) { m_prio = prio; }
        int32_t getPrio() const { return m_prio; }
        void setFileStart(uint32_t fileStart) { m_fileStart = fileStart; }
        uint32_t getFileStart() const { return m_fileStart; }
        void setDataSignature(uint32_t signature) { m_dataSignature = signature; }
        uint32_t getDataSignature() const { return m_dataSignature; }
        void setEngineSignature(uint32_t signature) { m_engineSignature = signature; }
        uint32_t getEngineSignature() const { return m_engineSignature; }

        /// Copies every entry of the table read from the file under its path's string id
        /// (an existing entry is replaced; of two paths with one id the later in map order wins).
        void fillFrom(const FilePackMaster& master);
        /// The entry under the path's id, created empty when absent.
        FileHeaderRuntime& getFileHeader(const Path& path);
        /// Null when the bundle does not hold the path.
        const FileHeaderRuntime* findFileHeader(const Path& path) const;
        const FileHeaderRuntime* findFileHeader(StringID id) const;
        bool hasFile(const Path& path) const { return findFileHeader(path) != nullptr; }
        bool hasFile(StringID id) const { return findFileHeader(id) != nullptr; }
        /// First offset relative to fileStart; 0xFFFFFFFF when absent.
        uint64_t getFileOffset(const Path& path) const;
        /// Decompressed size; 0 when absent.
        uint32_t getFileSize(const Path& path) const;
        /// 0 for a file stored plain; 0xFFFFFFFF when absent.
        uint32_t getCompressedSize(const Path& path) const;
        /// 0 when absent.
        uint64_t getFileTime(const Path& path) const;
        /// Clears ids, then appends every file's id in ascending order.
        void getFileIds(vector<StringID>& ids) const;
        uint32_t getFileCount() const { return static_cast<uint32_t>(m_files.size()); }
        const FileMap& getFiles() const { return m_files; }

    private:
        FileMap m_files;
        bool m_persistent = false;        // memory-mode bundle: releases and unregistration leave it alone
        bool m_deletePending = false;     // unregistered while open files still held it
        volatile int m_refCount = 0;      // open bundle files holding the header; Atomic only
        int32_t m_prio = 0;               // FileManager::BundlePriority, 0 to 4
        uint32_t m_fileStart = 0;
        uint32_t m_dataSignature = 0;
        uint32_t m_engineSignature = 0;
    };
}
