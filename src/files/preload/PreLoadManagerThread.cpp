#include "files/preload/PreLoadManagerThread.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadSettings.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "files/file/FileManager_TYG.h"
#include "files/path/FileServer.h"
#include "files/preload/MetaPreres.h"
#include "files/preload/ResourceToPreload.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceManager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace TYG
{
    namespace
    {
        const char* const kThreadName = "runPreLoadManager";
        const char* const kFullLogicBundle = "fullLogic";
        const char* const kMapPreresFile = "MapList.metapreres";
        // An archive addresses at most this many bytes.
        constexpr uint64_t kMaxArchiveBytes = 0x7FFFFFFFu;


        bool isRequestedKind(const String8& extension)
        {
            return extension == "msh" || extension == "gmt" || extension == "fcg" || extension == "tpl";
        }

        StringID nameIdOf(const Path& path)
        {
            return StringID(getFilenameWithoutExtension(path.getBasename()));
        }

        /// The whole file into data, ready for reading; data stays empty when the file does
        /// not open, cannot be read whole, or is too long for an archive.
        void readActorFile(FileManager& files, const Path& path, ArchiveMemory& data)
        {
            File* file = files.openFile(FileServer::getCooked(path), File::kModeRead);
            if (file == nullptr)
                return;
            const uint64_t length = file->getLength();
            if (length <= kMaxArchiveBytes)
            {
                const uint32_t size = static_cast<uint32_t>(length);
                data.init(size, size, true);
                uint32_t countRead = 0;
                const bool isRead = size == 0 || (data.getPtrForWrite() != nullptr &&
                                                  file->read(data.getPtrForWrite(), size, &countRead) &&
                                                  countRead == size);
                if (isRead)
                    data.rewindForReading();
                else
                    data.clear(); // a short read must not pass for the file's bytes
            }
            files.closeFile(file);
        }
    }

    PreLoadManagerThread::PreLoadManagerThread()
    {
        m_mutex.init();
        createEvent(&m_processEvent, "PreloadManagerProcess", false);
        createEvent(&m_exitEvent, "PreloadManagerExit", false);
        createEvent(&m_idleEvent, "PreloadManagerIdle", false);
        resetEvent(&m_processEvent);
        resetEvent(&m_exitEvent);
        setEvent(&m_idleEvent);
    }

    PreLoadManagerThread::~PreLoadManagerThread()
    {
        TYG_ASSERT(m_handle == nullptr, "the preload thread must have ended before its object goes");
        delete m_mapPreres;
        m_mapPreres = nullptr;
        m_mutex.destroy();
        destroyEvent(&m_processEvent);
        destroyEvent(&m_exitEvent);
        destroyEvent(&m_idleEvent);
    }

    bool PreLoadManagerThread::start()
    {
        if (m_handle != nullptr)
            return true;
        ThreadManager* threads = ThreadManager::getptr();
        const ThreadSettings* settings = findThreadSettings(kThreadName);
        if (threads == nullptr || settings == nullptr)
            return false;
        m_exitRequested.store(false);
        resetEvent(&m_exitEvent);
        // A kept thread: the thread manager deletes it as its entry returns, and the
        // shut-down waits for it. The handle only says that it runs.
        m_handle = threads->createThread(&PreLoadManagerThread::threadEntry, this, *settings);
        return m_handle != nullptr;
    }

    bool PreLoadManagerThread::stop(bool timed)
    {
        if (m_handle == nullptr)
            return true;
        m_exitRequested.store(true);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        setEvent(&m_processEvent);
        bool hasEnded = true;
        if (timed)
            hasEnded = waitEventTimeout(&m_exitEvent, kTimedStopMs);
        else
            waitEvent(&m_exitEvent);
        // Given up on: the thread still uses this object, so it stays marked running and
        // the manager's destructor waits for it before freeing anything.
        if (hasEnded)
            m_handle = nullptr;
        return hasEnded;
    }

    void PreLoadManagerThread::addLogicDataRequest(PreloadManager::LockLogicData* lock)
    {
        {
            csAutoLock guard(m_mutex);
            m_pendingRequests.push_back(lock);
            resetEvent(&m_idleEvent);
        }
        setEvent(&m_processEvent);
    }

    void PreLoadManagerThread::setMapsToPreload(const vector<Path, MemoryId::ID_VECTOR>& maps)
    {
        {
            csAutoLock guard(m_mutex);
            m_mapsToPreload = maps;
            m_mapsToPreloadChanged = true;
            resetEvent(&m_idleEvent);
        }
        setEvent(&m_processEvent);
    }

    void PreLoadManagerThread::waitUntilIdle()
    {
        if (m_handle == nullptr)
            return; // no thread: queued work never runs
        waitEvent(&m_idleEvent);
    }

    uint32_t PreLoadManagerThread::threadEntry(void* thread)
    {
        static_cast<PreLoadManagerThread*>(thread)->run();
        return 0;
    }

    void PreLoadManagerThread::run()
    {
        while (!m_exitRequested.load())
        {
            waitEvent(&m_processEvent);
            resetEvent(&m_processEvent);
            if (m_exitRequested.load())
                break;

            PreloadManager* manager = PreloadManager::getptr();
            FileManager* files = FileManager::getptr();
            if (manager != nullptr && manager->isFullLogicBundleAllowed() && !manager->isFullLogicBundleInit())
            {
                // In memory: unregistering never removes it, so it stays for the run.
                if (files != nullptr)
                    files->registerBundle(Path(kFullLogicBundle), FileManager::kBundleInMemory,
                                          FileManager::BundlePriority_3, nullptr, 0);
                manager->setFullLogicBundleInit(true);
            }
            if (m_exitRequested.load())
                break;

            {
                csAutoLock guard(m_mutex);
                m_workingRequests = m_pendingRequests;
                m_pendingRequests.clear();
            }
            if (m_exitRequested.load())
                break;

            for (PreloadManager::LockLogicData* lock : m_workingRequests)
            {
                if (m_exitRequested.load())
                    break;
                loadLogicData(lock);
                if (manager != nullptr)
                    manager->onLogicDataLoaded(lock);
            }
            m_workingRequests.clear();

            if (!m_exitRequested.load())
                preloadMaps();

            // Work queued during the cycle has signalled processEvent and runs next cycle.
            csAutoLock guard(m_mutex);
            if (m_pendingRequests.empty() && !m_mapsToPreloadChanged)
                setEvent(&m_idleEvent);
        }
        setEvent(&m_idleEvent); // nothing will run any more: waiters must not hang
        setEvent(&m_exitEvent);
    }

    void PreLoadManagerThread::loadLogicData(PreloadManager::LockLogicData* lock)
    {
        PreloadManager* manager = PreloadManager::getptr();
        FileManager* files = FileManager::getptr();
        MetaPreres* list = manager != nullptr ? manager->getMetaPreload() : nullptr;
        if (files == nullptr || list == nullptr)
            return;
        const MetaPreres::MapInfo* map = list->getMap(list->findMap(nameIdOf(lock->path)));
        if (map == nullptr)
            return;

        const Path bundle = files->getBundlePathForFile(lock->path);
        files->registerBundle(bundle, FileManager::kBundleStreamed, FileManager::BundlePriority_1, nullptr, 0);

        const PreloadManager::LogicObjectHooks& hooks = manager->getLogicObjectHooks();
        if (lock->logicData.resize(map->resources.size()))
        {
            for (uint32_t j = 0; j < map->resources.size() && !m_exitRequested.load(); ++j)
            {
                // The list comes from a file: an index past the resource list leaves the entry empty.
                const MetaPreres::ResourceInfo* resource = list->getResource(map->resources[j]);
                if (resource == nullptr)
                    continue;
                PreloadManager::LogicData& entry = lock->logicData[j];
                entry.path = resource->path;
                const String8 extension = getFileExtension(entry.path.getBasename());
                if (isRequestedKind(extension))
                {
                    if (hooks.request != nullptr)
                        entry.object = hooks.request(extension.cStr(), entry.path);
                }
                else if (extension == "act")
                    readActorFile(*files, entry.path, entry.data);
            }
        }
        files->unregisterBundle(bundle);
    }

    void PreLoadManagerThread::preloadMaps()
    {
        vector<Path, MemoryId::ID_VECTOR> maps;
        {
            csAutoLock guard(m_mutex);
            maps = m_mapsToPreload;
            m_mapsToPreloadChanged = false;
        }
        if (maps.empty())
        {
            // What earlier cycles cached stays in cache 1; the next load of the list cleans it.
            delete m_mapPreres;
            m_mapPreres = nullptr;
            m_cachedFiles.clear();
            return;
        }

        FileManager_TYG* files = dynamic_cast<FileManager_TYG*>(FileManager::getptr());
        if (files == nullptr)
            return;
        if (m_mapPreres == nullptr)
        {
            files->cleanCache(FileManager_TYG::Cache_Preload);
            m_mapPreres = new (MemoryId::ID_TABLES) MetaPreres();
            if (m_mapPreres != nullptr && !m_mapPreres->load(Path(kMapPreresFile)))
            {
                delete m_mapPreres;
                m_mapPreres = nullptr;
            }
        }
        if (m_mapPreres == nullptr)
            return;

        vector<StringID, MemoryId::ID_VECTOR> mapIds;
        for (const Path& map : maps)
            mapIds.push_back(nameIdOf(map));
        vector<uint32_t, MemoryId::ID_VECTOR> counts;
        m_mapPreres->countResourceUses(mapIds, counts);

        // Shared by more requested maps first; within a count, ascending order key. A map
        // that names a resource twice can push a count past the number of maps: such a
        // resource joins the highest group.
        const uint32_t groupCount = static_cast<uint32_t>(maps.size());
        vector<ResourceToPreload, MemoryId::ID_VECTOR> work;
        vector<ResourceToPreload, MemoryId::ID_VECTOR> group;
        for (uint32_t count = groupCount; count >= 1; --count)
        {
            group.clear();
            for (uint32_t k = 0; k < counts.size(); ++k)
            {
                const uint32_t grouped = std::min(counts[k], groupCount);
                if (grouped != count)
                    continue;
                const MetaPreres::ResourceInfo* resource = m_mapPreres->getResource(k);
                if (resource == nullptr)
                    continue;
                ResourceToPreload entry;
                entry.path = resource->path;
                entry.cookedPath = FileServer::getCooked(resource->path);
                entry.cookedPathId = entry.cookedPath.getStringID();
                entry.order = resource->order;
                entry.size = resource->size;
                group.push_back(entry);
            }
            std::sort(group.begin(), group.end(),
                      [](const ResourceToPreload& a, const ResourceToPreload& b) { return a.order < b.order; });
            for (const ResourceToPreload& entry : group)
                work.push_back(entry);
        }

        // Keep what is cached and still wanted; give back the rest.
        for (auto it = m_cachedFiles.begin(); it != m_cachedFiles.end();)
        {
            const StringID id = *it;
            ResourceToPreload* wanted = nullptr;
            for (ResourceToPreload& entry : work)
            {
                if (entry.cookedPathId == id)
                {
                    wanted = &entry;
                    break;
                }
            }
            if (wanted != nullptr)
            {
                wanted->preloaded = true;
                ++it;
            }
            else
            {
                files->removeFileFromCache(FileManager_TYG::Cache_Preload, id);
                it = m_cachedFiles.erase(it);
            }
        }

        vector<Path, MemoryId::ID_VECTOR> bundles;
        for (const Path& map : maps)
        {
            const Path bundle = files->getBundlePathForFile(map);
            if (files->registerBundle(bundle, FileManager::kBundleStreamed, FileManager::BundlePriority_1, nullptr, 0))
                bundles.push_back(bundle);
        }

        uint64_t total = files->getCacheUsedSize(FileManager_TYG::Cache_Preload);
        uint64_t totalAtLastLook = total;
        ResourceManager* resources = ResourceManager::getptr();
        for (ResourceToPreload& entry : work)
        {
            m_pauseGate.waitWhilePaused();
            if (m_exitRequested.load())
                break;
            if (total - totalAtLastLook >= kChangedLookBytes)
            {
                csAutoLock guard(m_mutex);
                if (m_mapsToPreloadChanged)
                    break;
                totalAtLastLook = total;
            }
            if (!entry.preloaded)
            {
                // A resource whose data a client holds is in memory already: no copy.
                uint32_t physicClients = 0;
                if (resources != nullptr)
                {
                    const ResourceID id = resources->getResourceByPath(entry.path);
                    if (id.isValid())
                        physicClients = id.getResource()->getPhysicClients();
                }
                if (physicClients == 0)
                {
                    files->lockLoading();
                    const bool isCached =
                        files->addFileToCache(FileManager_TYG::Cache_Preload, entry.cookedPath, entry.size, 1);
                    files->unlockLoading();
                    if (isCached)
                    {
                        m_cachedFiles.insert(entry.cookedPathId);
                        total += entry.size;
                    }
                }
            }
            entry.preloaded = true;
        }

        for (const Path& bundle : bundles)
            files->unregisterBundle(bundle);
    }
}
