#include "files/file/FileManager_TYG.h"

#include "application/DeviceInfo.h"
#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/Filepack.h"
#include "files/file/hwFile.h"
#include "files/path/FileServer.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace TYG
{
    namespace
    {
        bool hasTextPrefix(const String8& text, const char* prefix, uint32_t prefixLength)
        {
            return text.getLen() >= prefixLength && std::strncmp(text.cStr(), prefix, prefixLength) == 0;
        }

        bool isValidCache(FileCache::CacheID id)
        {
            return static_cast<uint32_t>(id) < FileCache::Cache_Count;
        }
    }

    FileManager_TYG::FileManager_TYG()
    {
        m_prefetchMutex.init();
        m_loadingMutex.init();
        m_prefetchEvent.create("ProcessFilePrefetch", false);
        m_prefetchEvent.reset();
        m_bundleReadMutex.init();
        m_caches[Cache_Uncompressed].setLimit(0);
        m_caches[Cache_Preload].setLimit(FileCache::kPreloadLimit);
    }

    FileManager_TYG::~FileManager_TYG()
    {
        // Cached files may read through bundle files: they go first, cache 0 before cache 1.
        m_caches[Cache_Uncompressed].clean();
        m_caches[Cache_Preload].clean();
        m_loadingMutex.destroy();
        m_prefetchMutex.destroy();
        m_bundleReadMutex.destroy();
        m_prefetchEvent.destroy();
    }

    BundleManager* FileManager_TYG::getBundleManager() const
    {
        return m_bundleManager != nullptr ? m_bundleManager : BundleManager::getptr();
    }

    bool FileManager_TYG::loadFileTable()
    {
        if (!isBundleSupported())
            return true;
        BundleManager* bundles = getBundleManager();
        return bundles != nullptr && bundles->loadGlobalFileTable();
    }

    bool FileManager_TYG::registerBundle(const Path& bundle, uint32_t value, BundlePriority priority, const char* name,
                                         uint32_t tag)
    {
        if (!isBundleSupported())
            return true;
        m_bundlesInUse = true;
        BundleManager* bundles = getBundleManager();
        return bundles != nullptr && bundles->registerBundle(bundle, value, priority, name, tag);
    }

    bool FileManager_TYG::unregisterBundle(const Path& bundle)
    {
        if (!isBundleSupported())
            return true;
        BundleManager* bundles = getBundleManager();
        return bundles != nullptr && bundles->unregisterBundle(bundle);
    }

    bool FileManager_TYG::unregisterBundlesByName(const char* name)
    {
        if (!isBundleSupported())
            return true;
        BundleManager* bundles = getBundleManager();
        if (bundles != nullptr)
            bundles->unregisterBundlesByTag(name);
        return false;
    }

    bool FileManager_TYG::isBundleRegistered(const Path& bundle)
    {
        BundleManager* bundles = getBundleManager();
        return bundles != nullptr && bundles->isBundleRegistered(bundle);
    }

    Path FileManager_TYG::getBundlePathForFile(const Path& path)
    {
        if (isBundleSupported())
        {
            BundleManager* bundles = getBundleManager();
            Path bundle;
            if (bundles != nullptr && bundles->getBundlePathFromFileTable(FileServer::getCooked(path), bundle) &&
                !bundle.isEmpty())
                return bundle;
        }
        if (isDlcPath(path))
            return path.changeExtension(String8());
        return Path(getFilenameWithoutExtension(path.getBasename()));
    }

    bool FileManager_TYG::fileExistsAnywhere(const Path& path)
    {
        if (isBundleSupported() && m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            if (bundles != nullptr && bundles->fileExists(path))
                return true;
        }
        return hwFile::exists(path);
    }

    bool FileManager_TYG::fileExists(const Path& path)
    {
        if (isBundleSupported() && m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            return bundles != nullptr && bundles->fileExists(path);
        }
        return hwFile::exists(path);
    }

    File* FileManager_TYG::openFile(const Path& path, uint32_t mode)
    {
        if (m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            File* packed = bundles != nullptr ? bundles->openFile(path, false) : nullptr;
            if (packed != nullptr)
                return packed;
        }
        hwFile* file = new (MemoryId::ID_DATA_OBJECTS) hwFile();
        if (file == nullptr)
            return nullptr;
        if (file->open(path, mode, 0))
            return file;
        delete file;
        return nullptr;
    }

    bool FileManager_TYG::readFile(const Path& path, ArchiveMemory& out)
    {
        if (m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            Filepack* packed = bundles != nullptr ? bundles->openFile(path, false) : nullptr;
            if (packed != nullptr)
            {
                // A packed file that fails to read is a failure, not an empty success.
                const bool isRead = packed->readAll(out);
                closeFile(packed);
                return isRead;
            }
        }
        hwFile file;
        if (!file.open(path, File::kModeRead, 0))
            return false;
        const uint64_t length = file.getLength();
        if (length > static_cast<uint64_t>(INT_MAX))
            return false;
        const uint32_t size = static_cast<uint32_t>(length);
        out.init(size, size, true);
        if (size != 0 && (out.getPtrForWrite() == nullptr || !file.read(out.getPtrForWrite(), size)))
            return false;
        out.rewindForReading();
        file.close();
        return true;
    }

    void FileManager_TYG::closeFile(File* file)
    {
        delete file;
    }

    uint64_t FileManager_TYG::getFileTime(const Path& path)
    {
        if (m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            const uint64_t time = bundles != nullptr ? bundles->getFileTime(path) : 0;
            if (time != 0)
                return time;
        }
        return hwFile::getLastTimeWriteAccess(path);
    }

    void FileManager_TYG::setFileNotifier(void* first, void* second)
    {
        (void)first;
        (void)second;
    }

    uint64_t FileManager_TYG::getFileSize(const Path& path)
    {
        if (m_bundlesInUse)
        {
            BundleManager* bundles = getBundleManager();
            return bundles != nullptr ? bundles->getFileSize(path) : 0;
        }
        return hwFile::getFileSize(path);
    }

    void FileManager_TYG::deleteFile(const Path& path)
    {
        hwFile::deleteFile(path);
    }

    uint32_t FileManager_TYG::copyFile(const Path& from, const Path& to, uint32_t flags)
    {
        (void)from;
        (void)to;
        (void)flags;
        return 0;
    }

    bool FileManager_TYG::scanDlcFolder(vector<Path>& found)
    {
        (void)found;
        return false;
    }

    bool FileManager_TYG::removeDlcFile(const Path& path)
    {
        (void)path;
        return false;
    }

    bool FileManager_TYG::resolvePlatformPath(const Path& path, String8& out)
    {
        (void)path;
        (void)out;
        return false;
    }

    bool FileManager_TYG::isDlcPath(const Path& path)
    {
        static const char kDlc[] = "dlc/";
        const uint32_t dlcLength = sizeof(kDlc) - 1;
        String8 text;
        path.getString(text);
        if (hasTextPrefix(text, kDlc, dlcLength))
            return true;
        const FileServer* server = TemplateSingleton<FileServer>::getptr();
        if (server == nullptr || server->getCookPath().isEmpty())
            return false;
        String8 cook;
        server->getCookPath().getString(cook);
        if (!hasTextPrefix(text, cook.cStr(), cook.getLen()))
            return false;
        return hasTextPrefix(text.substr(cook.getLen(), text.getLen() - cook.getLen()), kDlc, dlcLength);
    }

    void FileManager_TYG::lockLoading()
    {
        m_loadingMutex.lock();
    }

    void FileManager_TYG::unlockLoading()
    {
        m_loadingMutex.unlock();
    }

    Mutex* FileManager_TYG::getBundleReadMutex()
    {
        return &m_bundleReadMutex;
    }

    void FileManager_TYG::lockBundleRead()
    {
        m_bundleReadMutex.lock();
    }

    void FileManager_TYG::unlockBundleRead()
    {
        m_bundleReadMutex.unlock();
    }

    void FileManager_TYG::requestPrefetch(void* unused)
    {
        (void)unused;
        m_prefetchMutex.lock();
        m_prefetchMutex.unlock();
        m_prefetchEvent.set();
    }

    bool FileManager_TYG::isFileCompressed(const Path& path)
    {
        if (!isBundleSupported())
            return false;
        BundleManager* bundles = getBundleManager();
        return bundles != nullptr && bundles->getCompressedSize(path) > 0;
    }

    void FileManager_TYG::startDownload(const char* url, const char* destName)
    {
        (void)url;
        (void)destName;
    }

    int32_t FileManager_TYG::getDownloadId() { return -1; }
    bool FileManager_TYG::isDownloadFinished(int32_t id) { (void)id; return false; }
    bool FileManager_TYG::isDownloadComplete(const char* name) { (void)name; return false; }

    const unsigned char* FileManager_TYG::getDownloadedData(int32_t id, int32_t* length)
    {
        (void)id;
        if (length != nullptr)
            *length = 0;
        return nullptr;
    }

    void* FileManager_TYG::getDownloadedDataByIndex(uint32_t index, int32_t* out)
    {
        (void)index;
        if (out != nullptr)
            *out = 0;
        return nullptr;
    }

    bool FileManager_TYG::isDownloadCompleteByIndex(uint32_t index) { (void)index; return false; }
    void FileManager_TYG::releaseDownloadedData() {}
    uint32_t FileManager_TYG::getDownloadProgress(const char* name) { (void)name; return 0; }
    uint32_t FileManager_TYG::getDownloadProgressByIndex(uint32_t index) { (void)index; return 0; }

    bool FileManager_TYG::fileExistsInFolder(const char* folder, const char* name)
    {
        (void)folder;
        (void)name;
        return false;
    }

    bool FileManager_TYG::fileExistsRemembered(const char* path) { (void)path; return false; }

    void FileManager_TYG::moveFileInFolder(const char* folder, const char* from, const char* to)
    {
        (void)folder;
        (void)from;
        (void)to;
    }

    bool FileManager_TYG::hasDownloadError(const char* name) { (void)name; return false; }
    bool FileManager_TYG::hasDownloadErrorByIndex(uint32_t index) { (void)index; return false; }
    bool FileManager_TYG::isDiskErrorByIndex(uint32_t index) { (void)index; return false; }
    int32_t FileManager_TYG::getDownloadIndex(const char* name) { (void)name; return -1; }
    bool FileManager_TYG::isFreeSpaceIncreased() { return true; }
    void FileManager_TYG::resetSession() {}
    void FileManager_TYG::cleanDownloads() {}
    bool FileManager_TYG::isResetSessionComplete() { return false; }
    uint32_t FileManager_TYG::queryDownloadInfo(void* unused) { (void)unused; return 0; }

    int32_t FileManager_TYG::startDownloadEx(const char* url, const char* destName, uint32_t a, uint32_t b, void* c)
    {
        (void)url;
        (void)destName;
        (void)a;
        (void)b;
        (void)c;
        return -1;
    }

    void FileManager_TYG::setDownloadListener(void* first, void* second)
    {
        (void)first;
        (void)second;
    }

    unsigned char* FileManager_TYG::readDocumentFile(const char* name, int32_t* length)
    {
        if (length != nullptr)
            *length = 0;
        const SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
        if (adapter == nullptr || name == nullptr)
            return nullptr;
        char full[256];
        const int written =
            std::snprintf(full, sizeof(full), "%s/%s", adapter->getDeviceInfo().getAppDocumentDir().cStr(), name);
        if (written < 0 || static_cast<uint32_t>(written) >= sizeof(full))
            return nullptr;
        FILE* file = std::fopen(full, "rb");
        if (file == nullptr)
            return nullptr;
        unsigned char* bytes = nullptr;
        long size = -1;
        if (std::fseek(file, 0, SEEK_END) == 0)
            size = std::ftell(file);
        if (size >= 0 && size <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0)
        {
            const uint32_t count = static_cast<uint32_t>(size);
            bytes = new (MemoryId::ID_TABLES) unsigned char[count != 0 ? count : 1];
            if (bytes != nullptr && std::fread(bytes, 1, count, file) != count)
            {
                delete[] bytes;
                bytes = nullptr;
            }
            if (bytes != nullptr && length != nullptr)
                *length = static_cast<int32_t>(count);
        }
        std::fclose(file);
        return bytes;
    }

    FileCache* FileManager_TYG::getCache(CacheID id)
    {
        return isValidCache(id) ? &m_caches[id] : nullptr;
    }

    bool FileManager_TYG::addFileToCache(CacheID id, const Path& path, Filepack* file)
    {
        if (!isValidCache(id))
            return false;
        return m_caches[id].add(path.getStringID(), file);
    }

    bool FileManager_TYG::addFileToCache(CacheID id, const Path& path, uint64_t sizeHint, uint32_t keepCompressed)
    {
        if (!isValidCache(id))
            return false;
        FileCache& cache = m_caches[id];
        {
            csAutoLock lock(cache.getMutex());
            const bool isHeld = cache.contains(path.getStringID());
            const uint64_t limit = cache.getLimit();
            const uint64_t used = cache.getUsedSize();
            // used + sizeHint <= limit, written so that a huge hint cannot wrap around.
            const bool fits = used <= limit && sizeHint <= limit - used;
            const bool goesOn = (!isHeld && limit == 0) || fits;
            if (!goesOn)
                return isHeld;
        }

        // The cache's lock is not held here: the bundle manager takes a copy held by either
        // cache out first, locking cache 0 then cache 1, and holding one of them meanwhile
        // would invert that order for the other. add() checks the limit again.
        BundleManager* bundles = getBundleManager();
        Filepack* file = bundles != nullptr ? bundles->openFile(path, keepCompressed != 0) : nullptr;
        if (file == nullptr)
            return false;
        if (!file->loadInMemory(keepCompressed) || !cache.add(path.getStringID(), file))
        {
            closeFile(file);
            return false;
        }
        return true;
    }

    File* FileManager_TYG::openCachedFile(CacheID id, const Path& path)
    {
        if (!isValidCache(id))
            return nullptr;
        return m_caches[id].take(path.getStringID());
    }

    File* FileManager_TYG::openCachedFileFromAnyCache(const Path& path)
    {
        File* file = openCachedFile(Cache_Uncompressed, path);
        return file != nullptr ? file : openCachedFile(Cache_Preload, path);
    }

    bool FileManager_TYG::removeFileFromCache(CacheID id, const StringID& stringId)
    {
        return isValidCache(id) && m_caches[id].remove(stringId);
    }

    void FileManager_TYG::cleanCache(CacheID id)
    {
        if (isValidCache(id))
            m_caches[id].clean();
    }

    uint64_t FileManager_TYG::getCacheUsedSize(CacheID id) const
    {
        return isValidCache(id) ? m_caches[id].getUsedSize() : 0;
    }
}
