#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "files/file/FileCache.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class BundleManager;
    class Filepack;

    /// The engine's file manager over bundles and the file system: a file comes out of one
    /// of the two file caches, out of a bundle (through the bundle manager) once bundles
    /// are in use, else from disk through hwFile. The platform's manager derives from it.
    ///
    /// Bundle operations go to the one bundle manager (BundleManager::getptr(), or the one
    /// given to setBundleManager); without one they act as if no bundle held anything.
    class FileManager_TYG : public FileManager
    {
    public:
        typedef FileCache Cache;
        typedef FileCache::CacheID CacheID;
        static constexpr CacheID Cache_Uncompressed = FileCache::Cache_Uncompressed;
        static constexpr CacheID Cache_Preload = FileCache::Cache_Preload;

        FileManager_TYG();
        ~FileManager_TYG() override;

        /// The bundle manager that bundle operations go to; null falls back to
        /// BundleManager::getptr().
        void setBundleManager(BundleManager* manager) { m_bundleManager = manager; }
        BundleManager* getBundleManager() const;
        bool areBundlesInUse() const { return m_bundlesInUse; }

        bool loadFileTable() override;
        bool registerBundle(const Path& bundle, uint32_t value, BundlePriority priority, const char* name,
                            uint32_t tag) override;
        bool unregisterBundle(const Path& bundle) override;
        bool unregisterBundlesByName(const char* name) override;
        bool isBundleRegistered(const Path& bundle) override;
        Path getBundlePathForFile(const Path& path) override;
        bool fileExistsAnywhere(const Path& path) override;
        bool fileExists(const Path& path) override;
        File* openFile(const Path& path, uint32_t mode) override;
        bool readFile(const Path& path, ArchiveMemory& out) override;
        void closeFile(File* file) override;
        uint64_t getFileTime(const Path& path) override;
        void setFileNotifier(void* first, void* second) override;
        uint64_t getFileSize(const Path& path) override;
        void deleteFile(const Path& path) override;
        uint32_t copyFile(const Path& from, const Path& to, uint32_t flags) override;
        bool scanDlcFolder(vector<Path>& found) override;
        bool removeDlcFile(const Path& path) override;
        bool resolvePlatformPath(const Path& path, String8& out) override;
        /// Begins with "dlc/", or with the cook path followed by "dlc/".
        bool isDlcPath(const Path& path) override;
        void lockLoading() override;
        void unlockLoading() override;
        Mutex* getBundleReadMutex() override;
        void lockBundleRead() override;
        void unlockBundleRead() override;
        void requestPrefetch(void* unused) override;

        // Second block: download and folder services. These are the answers of a platform
        // without them; the platform's manager replaces them.
        /// Compressed in the bundle that holds it; false when no bundle holds it.
        virtual bool isFileCompressed(const Path& path);
        virtual void startDownload(const char* url, const char* destName);
        virtual int32_t getDownloadId();
        virtual bool isDownloadFinished(int32_t id);
        virtual bool isDownloadComplete(const char* name);
        /// length (may be null) receives the held length.
        virtual const unsigned char* getDownloadedData(int32_t id, int32_t* length);
        /// Reserved slot.
        virtual void* getDownloadedDataByIndex(uint32_t index, int32_t* out);
        virtual bool isDownloadCompleteByIndex(uint32_t index);
        virtual void releaseDownloadedData();
        virtual uint32_t getDownloadProgress(const char* name);
        virtual uint32_t getDownloadProgressByIndex(uint32_t index);
        virtual bool fileExistsInFolder(const char* folder, const char* name);
        virtual bool fileExistsRemembered(const char* path);
        virtual void moveFileInFolder(const char* folder, const char* from, const char* to);
        virtual bool hasDownloadError(const char* name);
        virtual bool hasDownloadErrorByIndex(uint32_t index);
        virtual bool isDiskErrorByIndex(uint32_t index);
        virtual int32_t getDownloadIndex(const char* name);
        virtual bool isFreeSpaceIncreased();
        virtual void resetSession();
        virtual void cleanDownloads();
        virtual bool isResetSessionComplete();
        /// Reserved slots.
        virtual uint32_t queryDownloadInfo(void* unused);
        virtual int32_t startDownloadEx(const char* url, const char* destName, uint32_t a, uint32_t b, void* c);
        virtual void setDownloadListener(void* first, void* second);
        /// The whole Documents file name into a new byte block (array delete, memory id 9);
        /// null with length 0 when it is missing or its path would not fit 256 bytes.
        virtual unsigned char* readDocumentFile(const char* name, int32_t* length);

        // File caches. An id outside Cache_Uncompressed and Cache_Preload is refused.
        /// Takes an open file whose bytes are in memory; on true the cache owns it.
        bool addFileToCache(CacheID id, const Path& path, Filepack* file);
        /// Opens the file from its bundle, loads it (inflated unless keepCompressed) and
        /// caches it. True as well when the path is already held and the hint does not fit.
        bool addFileToCache(CacheID id, const Path& path, uint64_t sizeHint, uint32_t keepCompressed);
        /// Takes the file out; the caller owns it (close it with closeFile). Null when absent.
        File* openCachedFile(CacheID id, const Path& path);
        /// Cache 0 first, then cache 1.
        File* openCachedFileFromAnyCache(const Path& path);
        bool removeFileFromCache(CacheID id, const StringID& stringId);
        void cleanCache(CacheID id);
        uint64_t getCacheUsedSize(CacheID id) const;
        /// Null for an id outside the two caches.
        Cache* getCache(CacheID id);

    private:
        bool m_bundlesInUse = false; // set by the first registerBundle; never cleared
        ThreadEvent m_prefetchEvent; // "ProcessFilePrefetch"; nothing waits on it
        Mutex m_prefetchMutex;
        vector<Path> m_prefetchList; // never filled by the engine
        Cache m_caches[FileCache::Cache_Count];
        Mutex m_loadingMutex;
        Mutex m_bundleReadMutex;
        BundleManager* m_bundleManager = nullptr; // not owned; null means BundleManager::getptr()
    };
}
