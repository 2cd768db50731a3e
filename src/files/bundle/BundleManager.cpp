#include "files/bundle/BundleManager.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/FilesPosition.h"
#include "files/bundle/GlobalFileTable.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileManager_TYG.h"
#include "files/file/hwFile.h"
#include "files/path/Platform.h"

#include <algorithm>
#include <cstring>

namespace TYG
{
    BundleManager::BundleManager()
    {
        m_bundlesMutex.init();
        m_positionBasesMutex.init();
        m_fileTableBundlesMutex.init();
        BundleFile::setDeleteHandler(&BundleManager::onBundleFileUnused);
    }

    BundleManager::~BundleManager()
    {
        {
            csAutoLock lock(m_bundlesMutex);
            // Memory-mode bundles ignore unregistration: let them go now. One without an
            // open file goes as well, so that no record outlives the manager.
            for (uint32_t i = 0; i < m_bundles.size();)
            {
                BundleInfo& info = m_bundles[i];
                if (info.mode != FileManager::kBundleInMemory)
                {
                    ++i;
                    continue;
                }
                info.mode = FileManager::kBundleStreamed;
                info.refCount = 1;
                for (uint32_t j = 0; j < m_openBundles.size(); ++j)
                {
                    if (m_openBundles[j].file->getFilename() == info.path)
                    {
                        m_openBundles[j].file->prepareFinalDelete();
                        break;
                    }
                }
                const uint64_t before = m_bundles.size();
                unregisterBundleAt(i);
                if (m_bundles.size() == before)
                    ++i;
            }

            // Streamed bundles still registered: their files go now, or with their last packed file.
            for (uint32_t i = 0; i < m_openBundles.size(); ++i)
            {
                m_openBundles[i].file->markForDelete();
                m_openBundles[i].file->deleteIfUnused();
            }
            m_openBundles.clear();
        }
        releaseFileTableBundles();

        // Bundle files that outlive the manager (a packed file still open) are deleted plainly.
        BundleFile::setDeleteHandler(nullptr);
        delete m_fileTable;
        m_fileTable = nullptr;
        m_fileTableBundlesMutex.destroy();
        m_positionBasesMutex.destroy();
        m_bundlesMutex.destroy();
    }

    void BundleManager::onBundleFileUnused(BundleFile* file)
    {
        if (BundleManager* manager = getptr())
            manager->deleteBundleFile(file);
        else
            delete file;
    }

    // ---- Registration ----

    int32_t BundleManager::findBundleIndexByName(const Path& name) const
    {
        for (uint32_t i = 0; i < m_bundles.size(); ++i)
        {
            if (m_bundles[i].name == name)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    bool BundleManager::registerBundle(const Path& name, uint32_t mode, FileManager::BundlePriority priority,
                                       const char* tag, uint32_t extra)
    {
        Path filePath(name);
        {
            csAutoLock lock(m_bundlesMutex);
            const int32_t index = findBundleIndexByName(name);
            if (index >= 0)
            {
                ++m_bundles[index].refCount;
                return true;
            }

            getBundleFileName(filePath);
            if (!hwFile::exists(filePath))
                return false;
            // Bases follow the order of first registration.
            getPositionBase(filePath);

            BundleInfo info;
            info.refCount = 1;
            info.path = filePath;
            info.name = name;
            info.tag = tag != nullptr ? String8(tag) : String8();
            info.mode = mode;
            info.priority = priority;
            if (!m_bundles.push_back(info))
                return false;

            // A failed open leaves the registration standing: later lookups try again.
            BundleFile* file = openBundle(info, true);
            if (m_fileTable != nullptr && file != nullptr &&
                (priority == FileManager::BundlePriority_4 || priority == FileManager::BundlePriority_2))
                m_fileTable->addBundle(name, file);
        }

        // Outside the list lock: the file manager's hook may take locks of its own.
        if (extra != 0)
        {
            if (FileManager* manager = FileManager::getptr())
                manager->onBundleRegistered(filePath, extra);
        }
        return true;
    }

    bool BundleManager::unregisterBundle(const Path& name)
    {
        csAutoLock lock(m_bundlesMutex);
        const int32_t index = findBundleIndexByName(name);
        if (index < 0)
            return false;
        unregisterBundleAt(static_cast<uint32_t>(index));
        return true;
    }

    void BundleManager::unregisterBundlesByTag(const char* tag)
    {
        if (tag == nullptr)
            return;
        csAutoLock lock(m_bundlesMutex);
        for (uint32_t i = 0; i < m_bundles.size();)
        {
            if (!(m_bundles[i].tag == tag))
            {
                ++i;
                continue;
            }
            const uint64_t before = m_bundles.size();
            unregisterBundleAt(i);
            // A removed record moved the next one to i.
            if (m_bundles.size() == before)
                ++i;
        }
    }

    bool BundleManager::isBundleRegistered(const Path& name)
    {
        csAutoLock lock(m_bundlesMutex);
        return findBundleIndexByName(name) >= 0;
    }

    uint32_t BundleManager::getRegistredBundleCount()
    {
        csAutoLock lock(m_bundlesMutex);
        return static_cast<uint32_t>(m_bundles.size());
    }

    int32_t BundleManager::getRegistrationCount(const Path& name)
    {
        csAutoLock lock(m_bundlesMutex);
        const int32_t index = findBundleIndexByName(name);
        return index >= 0 ? m_bundles[index].refCount : 0;
    }

    uint32_t BundleManager::getOpenBundleCount()
    {
        csAutoLock lock(m_bundlesMutex);
        return static_cast<uint32_t>(m_openBundles.size());
    }

    uint32_t BundleManager::getFileTableBundleCount()
    {
        csAutoLock lock(m_fileTableBundlesMutex);
        return static_cast<uint32_t>(m_fileTableBundles.size());
    }

    BundleFile* BundleManager::openBundle(const BundleInfo& info, bool addToOpenList)
    {
        BundleFile* file = openBundleKeepLocked(info, addToOpenList);
        if (file != nullptr && addToOpenList)
            m_bundlesMutex.unlock();
        return file;
    }

    BundleFile* BundleManager::openBundleKeepLocked(const BundleInfo& info, bool addToOpenList)
    {
        bool isNewHeader = false;
        SharableBundleHeader* header = m_headers.acquire(info.path);
        if (header == nullptr)
        {
            header = new (MemoryId::ID_BUNDLES) SharableBundleHeader();
            if (header == nullptr)
                return nullptr;
            isNewHeader = true;
        }

        BundleFile* file = new (MemoryId::ID_BUNDLES) BundleFile();
        uint32_t dataSignature = 0;
        if (file == nullptr || !file->open(info.path, info.mode, header, isNewHeader, &dataSignature))
        {
            delete file;
            if (isNewHeader)
                delete header;
            else
                m_headers.release(info.path);
            return nullptr;
        }

        if (isNewHeader)
        {
            // Not shared yet: the priority is set before other threads can read it.
            header->setPrio(info.priority);
            // Another thread may have stored the bundle's header first: use that one.
            m_headers.add(info.path, header);
            file->overrideHeader(header);
        }
        // A shared header keeps the highest priority it was opened with: an open through
        // the global file table (priority 0) must not demote the patch or a registered bundle.
        if (header->getPrio() < info.priority)
            header->setPrio(info.priority);
        // Sets the file's own priority only; the shared header's was settled above.
        file->overrideHeader(nullptr);
        file->setPriority(info.priority);
        file->overrideHeader(header);
        file->setPositionBase(getPositionBase(info.path));

        if (!addToOpenList)
        {
            setDataVersion(dataSignature);
            return file;
        }

        m_bundlesMutex.lock();
        m_dataVersion = dataSignature;
        OpenBundleRef ref;
        ref.file = file;
        ref.threadId = getCurrentThreadId();
        if (!m_openBundles.push_back(ref))
        {
            m_bundlesMutex.unlock();
            deleteBundleFile(file);
            return nullptr;
        }
        return file;
    }

    bool BundleManager::unregisterBundleAt(uint32_t index)
    {
        csAutoLock lock(m_bundlesMutex);
        if (index >= m_bundles.size())
            return true;
        BundleInfo& info = m_bundles[index];
        if (info.mode == FileManager::kBundleInMemory)
            return true;
        if (info.refCount > 1)
        {
            --info.refCount;
            return true;
        }

        m_headers.unregister(info.path);
        closeOpenFilesOf(info.path);
        m_bundles.removeAt(index);
        return true;
    }

    void BundleManager::closeOpenFilesOf(const Path& bundleFilePath)
    {
        for (uint32_t i = static_cast<uint32_t>(m_openBundles.size()); i-- > 0;)
        {
            BundleFile* file = m_openBundles[i].file;
            if (!(file->getFilename() == bundleFilePath))
                continue;
            m_openBundles.removeAt(i);
            // Mark first, then delete if unused: a packed file closing meanwhile on another
            // thread then either sees the mark and deletes, or leaves the delete to us.
            file->markForDelete();
            file->deleteIfUnused();
        }
    }

    void BundleManager::deleteBundleFile(BundleFile* file)
    {
        if (file == nullptr)
            return;
        m_headers.release(file->getFilename());
        delete file;
    }

    void BundleManager::releaseFileTableBundles()
    {
        csAutoLock lock(m_fileTableBundlesMutex);
        for (uint32_t i = 0; i < m_fileTableBundles.size(); ++i)
        {
            m_fileTableBundles[i].file->markForDelete();
            m_fileTableBundles[i].file->deleteIfUnused();
        }
        m_fileTableBundles.clear();
    }

    void BundleManager::setDataVersion(uint32_t version)
    {
        csAutoLock lock(m_bundlesMutex);
        m_dataVersion = version;
    }

    uint32_t BundleManager::getDataVersion()
    {
        csAutoLock lock(m_bundlesMutex);
        return m_dataVersion;
    }

    void BundleManager::getBundleFileName(Path& path)
    {
        String8 suffix("_");
        suffix += Platform::getCurrentPlatform().getName();
        suffix += ".ipk";
        path.append(suffix);
    }

    // ---- Lookup ----

    BundleFile* BundleManager::lookupLocked(const Path& path, Mutex*& held)
    {
        held = nullptr;
        if (BundleFile* file = findPatchFileLocked(path, held))
            return file;
        if (BundleFile* file = findOpenFileLocked(path, held))
            return file;
        // A registered bundle this thread has not opened yet.
        const Path bundlePath = m_headers.findBundleContaining(path);
        if (!bundlePath.isEmpty())
        {
            if (BundleFile* file = openRegisteredBundleLocked(bundlePath, held))
                return file;
        }
        return findFileTableFileLocked(path, held);
    }

    BundleFile* BundleManager::findPatchFileLocked(const Path& path, Mutex*& held)
    {
        Path bundlePath;
        SharableBundleHeader* header = nullptr;
        if (!m_headers.findPatchBundleContaining(path, bundlePath, header))
            return nullptr;

        const uint32_t threadId = getCurrentThreadId();
        m_bundlesMutex.lock();
        // The header pointer is only compared: it may be gone already.
        for (uint32_t i = 0; i < m_openBundles.size(); ++i)
        {
            const OpenBundleRef& ref = m_openBundles[i];
            if (ref.threadId == threadId && ref.file->getSharableHeader() == header)
            {
                held = &m_bundlesMutex;
                return ref.file;
            }
        }
        m_bundlesMutex.unlock();
        return openRegisteredBundleLocked(bundlePath, held);
    }

    BundleFile* BundleManager::findOpenFileLocked(const Path& path, Mutex*& held)
    {
        const uint32_t threadId = getCurrentThreadId();
        m_bundlesMutex.lock();
        for (int32_t prio = FileManager::BundlePriority_4; prio >= FileManager::BundlePriority_0; --prio)
        {
            for (uint32_t i = static_cast<uint32_t>(m_openBundles.size()); i-- > 0;)
            {
                const OpenBundleRef& ref = m_openBundles[i];
                BundleFile* file = ref.file;
                if (!file->hasFile(path))
                    continue;
                // Memory-mode files are shared by every thread.
                if (file->isPersistent() || (ref.threadId == threadId && file->getPriority() == prio))
                {
                    held = &m_bundlesMutex;
                    return file;
                }
            }
        }
        m_bundlesMutex.unlock();
        return nullptr;
    }

    BundleFile* BundleManager::openRegisteredBundle(const Path& bundleFilePath)
    {
        Mutex* held = nullptr;
        BundleFile* file = openRegisteredBundleLocked(bundleFilePath, held);
        if (held != nullptr)
            held->unlock();
        return file;
    }

    BundleFile* BundleManager::openRegisteredBundleLocked(const Path& bundleFilePath, Mutex*& held)
    {
        BundleInfo info;
        {
            csAutoLock lock(m_bundlesMutex);
            bool found = false;
            for (uint32_t i = 0; i < m_bundles.size() && !found; ++i)
            {
                if (m_bundles[i].path == bundleFilePath)
                {
                    info = m_bundles[i];
                    found = true;
                }
            }
            if (!found)
                return nullptr;
        }

        // Opened outside the list lock: reading a bundle's table takes a while.
        BundleFile* file = openBundleKeepLocked(info, true);
        if (file == nullptr)
            return nullptr;
        // The bundle may have been unregistered while it opened: nobody would close this file.
        for (uint32_t i = 0; i < m_bundles.size(); ++i)
        {
            if (m_bundles[i].path == bundleFilePath)
            {
                held = &m_bundlesMutex;
                return file;
            }
        }
        closeOpenFilesOf(bundleFilePath);
        m_bundlesMutex.unlock();
        return nullptr;
    }

    BundleFile* BundleManager::findFileTableFileLocked(const Path& path, Mutex*& held)
    {
        Path name;
        {
            csAutoLock lock(m_bundlesMutex);
            if (m_fileTable == nullptr)
                return nullptr;
            name = m_fileTable->findBundle(path);
        }
        if (name.isEmpty())
            return nullptr;
        Path filePath(name);
        getBundleFileName(filePath);

        const uint32_t threadId = getCurrentThreadId();
        m_fileTableBundlesMutex.lock();
        for (uint32_t i = 0; i < m_fileTableBundles.size(); ++i)
        {
            const OpenBundleRef& ref = m_fileTableBundles[i];
            if (ref.threadId == threadId && ref.file->getFilename() == filePath)
            {
                held = &m_fileTableBundlesMutex;
                return ref.file;
            }
        }
        m_fileTableBundlesMutex.unlock();

        BundleInfo info;
        info.path = filePath;
        info.name = name;
        info.mode = FileManager::kBundleStreamed;
        info.priority = FileManager::BundlePriority_0;
        BundleFile* file = openBundle(info, false);
        if (file == nullptr)
            return nullptr;

        m_fileTableBundlesMutex.lock();
        OpenBundleRef ref;
        ref.file = file;
        ref.threadId = threadId;
        if (!m_fileTableBundles.push_back(ref))
        {
            m_fileTableBundlesMutex.unlock();
            deleteBundleFile(file);
            return nullptr;
        }
        held = &m_fileTableBundlesMutex;
        return file;
    }

    BundleFile* BundleManager::findBundleFile(const Path& path)
    {
        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        if (held != nullptr)
            held->unlock();
        return file;
    }

    Filepack* BundleManager::openFile(const Path& path, bool deferInflate)
    {
        if (FileManager_TYG* manager = dynamic_cast<FileManager_TYG*>(FileManager::getptr()))
        {
            // Caches hold only packed files.
            if (Filepack* cached = static_cast<Filepack*>(manager->openCachedFileFromAnyCache(path)))
            {
                if (!cached->isCompressed() || deferInflate || cached->uncompress())
                    return cached;
                // Never serve compressed bytes as plain ones: try the bundle instead.
                manager->closeFile(cached);
            }
        }

        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        if (file == nullptr)
            return nullptr;
        // Under the list lock the packed file takes its hold on the bundle file, so that a close
        // meanwhile only marks it; the read and inflate run unlocked: other threads' lookups go on.
        Filepack* pack = file->createFilepack(path);
        held->unlock();
        return BundleFile::loadFilepack(pack, deferInflate);
    }

    bool BundleManager::fileExists(const Path& path)
    {
        csAutoLock lock(m_bundlesMutex);
        if (m_fileTable != nullptr)
            return !m_fileTable->findBundle(path).isEmpty();
        for (uint32_t i = 0; i < m_openBundles.size(); ++i)
        {
            if (m_openBundles[i].file->hasFile(path))
                return true;
        }
        return false;
    }

    uint32_t BundleManager::getFileSize(const Path& path)
    {
        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        if (file == nullptr)
            return 0;
        const uint32_t size = file->getFileSize(path);
        held->unlock();
        return size;
    }

    uint32_t BundleManager::getCompressedSize(const Path& path)
    {
        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        if (file == nullptr)
            return 0;
        const uint32_t size = file->getCompressedSize(path);
        held->unlock();
        return size == 0xFFFFFFFFu ? 0u : size;
    }

    uint64_t BundleManager::getFileTime(const Path& path)
    {
        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        if (file == nullptr)
            return 0;
        const uint64_t time = file->getFileTime(path);
        held->unlock();
        return time;
    }

    bool BundleManager::getBundlePathFromFileTable(const Path& path, Path& out)
    {
        csAutoLock lock(m_bundlesMutex);
        if (m_fileTable == nullptr)
            return false;
        out = m_fileTable->findBundle(path);
        return !out.isEmpty();
    }

    bool BundleManager::loadGlobalFileTable()
    {
        csAutoLock lock(m_bundlesMutex);
        if (m_fileTable != nullptr)
            return true;
        GlobalFileTable* table = new (MemoryId::ID_BUNDLES) GlobalFileTable();
        if (table == nullptr)
            return false;
        if (!table->load(Path("secure_fat.gf")))
        {
            delete table;
            return false;
        }
        m_fileTable = table;
        return true;
    }

    bool BundleManager::addGlobalFileTable(const Path& path)
    {
        csAutoLock lock(m_bundlesMutex);
        if (m_fileTable == nullptr)
            return false;
        return m_fileTable->load(path);
    }

    uint64_t BundleManager::getPositionBase(const Path& bundleFilePath)
    {
        csAutoLock lock(m_positionBasesMutex);
        map<Path, uint64_t>::iterator it = m_positionBases.find(bundleFilePath);
        if (it != m_positionBases.end())
            return it->second;
        m_lastPositionBase += kPositionBaseStep;
        m_positionBases[bundleFilePath] = m_lastPositionBase;
        return m_lastPositionBase;
    }

    uint64_t BundleManager::findPositionBase(const Path& bundleFilePath)
    {
        csAutoLock lock(m_positionBasesMutex);
        map<Path, uint64_t>::iterator it = m_positionBases.find(bundleFilePath);
        return it != m_positionBases.end() ? it->second : 0u;
    }

    bool BundleManager::getFilePosition(const Path& path, FilesPosition& record)
    {
        // Cooked sound banks are streamed by the sound engine, never loaded in order.
        if (std::strstr(path.getBasename(), "bnk.ckd") != nullptr)
        {
            record.position = FilesPosition::kNoPosition;
            return false;
        }

        Mutex* held = nullptr;
        BundleFile* file = lookupLocked(path, held);
        uint64_t position = 0;
        uint64_t storedSize = 0;
        bool compressed = false;
        if (file == nullptr || !file->getFilePosition(path, position, storedSize, compressed))
        {
            if (held != nullptr)
                held->unlock();
            record.position = FilesPosition::kNoPosition;
            return false;
        }
        record.bundleFile = file;
        record.positionBase = file->getPositionBase();
        record.position = position;
        record.size = static_cast<uint32_t>(storedSize);
        record.compressed = compressed;
        held->unlock();
        return true;
    }

    void BundleManager::sortFilesByPosition(vector<FilesPosition*>& records)
    {
        for (uint32_t i = 0; i < records.size(); ++i)
        {
            if (records[i] != nullptr)
                getFilePosition(records[i]->cookedPath, *records[i]);
        }
        // Not stable: equal keys come out in no defined order. Null records go last.
        std::sort(records.begin(), records.end(), [](const FilesPosition* a, const FilesPosition* b) {
            if (a == nullptr || b == nullptr)
                return a != nullptr;
            return *a < *b;
        });
    }
}
