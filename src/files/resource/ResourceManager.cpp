#include "files/resource/ResourceManager.h"

#include "core/object/IdServer.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadLocalStorage.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadSettings.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/FilesPosition.h"
#include "files/file/FileManager.h"
#include "files/file/FileManager_TYG.h"
#include "files/file/unCompressManager.h"
#include "files/preload/PreloadManager.h"
#include "files/resource/ResourceContainer.h"

#include <cstring>
#include <new>

namespace TYG
{
    namespace
    {
        const char* const kThreadName = "ResourceManager_Run";
        const char* const kPersistentBundle = "persistentLoading";

        // Holds value + 1, so that a thread that never registered reads LocalThreadId_None.
        ThreadLocalStorage& localThreadSlot()
        {
            static ThreadLocalStorage slot;
            return slot;
        }


        BundleManager* getBundleManager()
        {
            if (FileManager_TYG* files = dynamic_cast<FileManager_TYG*>(FileManager::getptr()))
            {
                if (BundleManager* bundles = files->getBundleManager())
                    return bundles;
            }
            return BundleManager::getptr();
        }
    }

    ResourceManager::ResourceManager()
    {
        m_tableLock.init();
        m_queueLock.init();
        m_operationsLock.init();
        m_containerLock.init();
        createEvent(&m_exitEvent, "ResourceManagerExit", false);
        createEvent(&m_activeLoadEvent, "ResourceManagerActiveLoad", false);
        createEvent(&m_pauseEvent, "ResourceManagerPause", false);
        setEvent(&m_pauseEvent);
        for (uint32_t i = 0; i < StateMode_Count; ++i)
            m_unloadDelays.push_back(kDefaultUnloadDelay);
    }

    ResourceManager::~ResourceManager()
    {
        // A stop without waiting may leave the thread inside a pass: it still reads our
        // members, so nothing is freed before it has really ended.
        if (m_thread != nullptr)
        {
            stopThread(false);
        }
        {
            csAutoLock lock(m_tableLock);
            // Loads the thread finished after the last update hold data too: mark them
            // loaded so that their data is released below rather than left behind.
            processOperations();
            while (Resource* resource = m_pendingHead)
            {
                if (resource->isPhysicallyLoaded())
                    resource->releasePhysicalData();
                removeFromPendingList(resource);
                deleteResource(resource);
            }
        }
        destroyEvent(&m_exitEvent);
        destroyEvent(&m_activeLoadEvent);
        destroyEvent(&m_pauseEvent);
        m_tableLock.destroy();
        m_queueLock.destroy();
        m_operationsLock.destroy();
        m_containerLock.destroy();
    }

    // ---- Resources ---------------------------------------------------------------------

    Resource* ResourceManager::createResource(const Path& path, uint32_t type)
    {
        if (m_createHook == nullptr)
            return m_loader.createResource(path, type);
        Resource* resource = m_createHook(path, type);
        if (resource != nullptr)
            resource->onCreated();
        return resource;
    }

    ResourceID ResourceManager::newResource(uint32_t type, const Path& path)
    {
        if (type >= kTypeCount)
            return ResourceID::Invalid;
        csAutoLock lock(m_tableLock);
        ResourceTable& table = m_tables[type];
        const StringID key = path.getStringID();
        Resource* resource = nullptr;
        ResourceTable::iterator it = table.find(key);
        if (it != table.end())
        {
            resource = it->second;
        }
        else
        {
            resource = createResource(path, type);
            // A null entry is kept too: later requests for a type without a class stay cheap.
            if (!table.insert(pair<const StringID, Resource*>(key, resource)).second && resource != nullptr)
            {
                // No room in the table: the manager could never find it again.
                delete resource;
                return ResourceID::Invalid;
            }
        }
        if (resource == nullptr)
            return ResourceID::Invalid;
        resource->addLogicClient();
        addToPendingList(resource);
        return ResourceID(resource);
    }

    ResourceID ResourceManager::getResource(const Path& path, uint32_t type)
    {
        if (type >= kTypeCount)
            return ResourceID::Invalid;
        csAutoLock lock(m_tableLock);
        ResourceTable& table = m_tables[type];
        ResourceTable::iterator it = table.find(path.getStringID());
        if (it == table.end())
            return ResourceID::Invalid;
        return ResourceID(it->second);
    }

    ResourceID ResourceManager::getResourceByPath(const Path& path)
    {
        const StringID key = path.getStringID();
        csAutoLock lock(m_tableLock);
        for (uint32_t type = 0; type < kTypeCount; ++type)
        {
            ResourceTable::iterator it = m_tables[type].find(key);
            if (it != m_tables[type].end() && it->second != nullptr)
                return ResourceID(it->second);
        }
        return ResourceID::Invalid;
    }

    void ResourceManager::addLogicClient(const ResourceID& id)
    {
        Resource* resource = id.getResource();
        if (resource == nullptr)
            return;
        csAutoLock lock(m_tableLock);
        resource->addLogicClient();
    }

    void ResourceManager::releaseLogicClient(const ResourceID& id)
    {
        Resource* resource = id.getResource();
        if (resource == nullptr)
            return;
        csAutoLock lock(m_tableLock);
        resource->removeLogicClient();
        if (resource->getLogicClients() == 0 && resource->getNext() == nullptr)
            addToPendingList(resource);
    }

    void ResourceManager::addPhysicClient(const ResourceID& id)
    {
        Resource* resource = id.getResource();
        if (resource == nullptr)
            return;
        csAutoLock lock(m_tableLock);
        resource->addPhysicClient();
        if (resource->getPhysicClients() < 2 && resource->getNext() == nullptr)
            addToPendingList(resource);
    }

    void ResourceManager::releasePhysicClientLocked(Resource* resource)
    {
        resource->removePhysicClient(getCurrentModeRelationTimer());
        if (resource->getPhysicClients() == 0 && resource->getNext() == nullptr)
            addToPendingList(resource);
    }

    void ResourceManager::releasePhysicClient(const ResourceID& id)
    {
        Resource* resource = id.getResource();
        if (resource == nullptr)
            return;
        csAutoLock lock(m_tableLock);
        releasePhysicClientLocked(resource);
    }

    void ResourceManager::releasePhysicClients(const ResourceIDList& ids)
    {
        csAutoLock lock(m_tableLock);
        for (uint32_t i = 0; i < ids.size(); ++i)
        {
            if (Resource* resource = ids[i].getResource())
                releasePhysicClientLocked(resource);
        }
    }

    void ResourceManager::addToPendingList(Resource* resource)
    {
        if (resource->getPrev() != nullptr || resource->getNext() != nullptr || resource == m_pendingTail)
            return;
        resource->setPrev(m_pendingTail);
        if (m_pendingTail != nullptr)
            m_pendingTail->setNext(resource);
        else
            m_pendingHead = resource;
        m_pendingTail = resource;
    }

    void ResourceManager::removeFromPendingList(Resource* resource)
    {
        Resource* prev = resource->getPrev();
        Resource* next = resource->getNext();
        if (prev != nullptr)
            prev->setNext(next);
        else if (m_pendingHead == resource)
            m_pendingHead = next;
        if (next != nullptr)
            next->setPrev(prev);
        else if (m_pendingTail == resource)
            m_pendingTail = prev;
        resource->setPrev(nullptr);
        resource->setNext(nullptr);
    }

    void ResourceManager::deleteResource(Resource* resource)
    {
        if (!resource->getPath().isEmpty())
        {
            const uint32_t type = resource->getType();
            if (type < kTypeCount)
            {
                ResourceTable& table = m_tables[type];
                ResourceTable::iterator it = table.find(resource->getPath().getStringID());
                if (it != table.end() && it->second == resource)
                    table.erase(it);
            }
        }
        delete resource;
    }

    // ---- Frame update ------------------------------------------------------------------

    void ResourceManager::update()
    {
        // Unlocked on purpose: a job finished just after the test waits one frame.
        if (m_pendingHead == nullptr && m_operationCount.load(std::memory_order_acquire) == 0)
            return;
        csAutoLock lock(m_tableLock);
        processOperations();
        processPendingList();
    }

    void ResourceManager::processOperations()
    {
        csAutoLock lock(m_operationsLock);
        for (uint32_t i = 0; i < m_operations.size(); ++i)
        {
            const Operation& operation = m_operations[i];
            Resource* resource = operation.resource;
            if (operation.success == 0)
            {
                resource->setState(ResourceState::LoadFailed);
            }
            else if (resource->getState() == ResourceState::LoadQueued)
            {
                resource->setStateAndLoaded(ResourceState::Idle, true);
            }
            else if (resource->getState() == ResourceState::UnloadQueued)
            {
                resource->setState(ResourceState::Idle);
            }
        }
        m_operations.clear();
        m_operationCount.store(0, std::memory_order_release);
    }

    void ResourceManager::processPendingList()
    {
        csAutoLock lock(m_queueLock);
        Resource* resource = m_pendingHead;
        while (resource != nullptr)
        {
            Resource* next = resource->getNext();
            if (resource->getState() != ResourceState::Idle)
            {
                // Queued or failed: stays on the list.
            }
            else if (resource->getPhysicClients() > 0 && !resource->isPhysicallyLoaded())
            {
                requestLoad(resource);
                resource->setUnloadDelay(getModeRelationTimer(StateMode_Default));
            }
            else if (resource->getPhysicClients() == 0 && resource->isPhysicallyLoaded())
            {
                const float left = resource->getUnloadDelay() - m_framePeriod;
                resource->setUnloadDelay(left);
                if (left <= 0.0f)
                    requestUnload(resource);
            }
            else
            {
                removeFromPendingList(resource);
                if (resource->getLogicClients() == 0)
                    deleteResource(resource);
            }
            resource = next;
        }
    }

    void ResourceManager::requestLoad(Resource* resource)
    {
        csAutoLock lock(m_queueLock);
        resource->setState(ResourceState::LoadQueued);
        if (!m_loadQueue.push_back(resource))
        {
            // Out of memory: back to Idle so that a later update queues it again.
            resource->setState(ResourceState::Idle);
            return;
        }
        setEvent(&m_activeLoadEvent);
    }

    void ResourceManager::requestUnload(Resource* resource)
    {
        csAutoLock lock(m_queueLock);
        if (!m_loadQueue.push_back(resource))
            return; // stays Idle and loaded: the next update tries again
        // Cleared here, not by the loading thread: it only reads the flag.
        resource->setStateAndLoaded(ResourceState::UnloadQueued, false);
        setEvent(&m_activeLoadEvent);
    }

    // ---- Containers --------------------------------------------------------------------

    void ResourceManager::registerResourceContainer(ResourceContainer* container, const char* /*owner*/)
    {
        if (container == nullptr)
            return;
        csAutoLock lock(m_containerLock);
        const uint32_t id = m_nextContainerId++;
        container->setId(id);
        m_containers[id] = container;
    }

    void ResourceManager::unregisterResourceContainer(ResourceContainer* container)
    {
        if (container == nullptr)
            return;
        csAutoLock lock(m_containerLock);
        map<uint32_t, ResourceContainer*>::iterator it = m_containers.find(container->getId());
        if (it != m_containers.end() && it->second == container)
            m_containers.erase(it);
        container->setId(ResourceContainer::kInvalidId);
    }

    ResourceContainer* ResourceManager::getContainer(uint32_t id)
    {
        csAutoLock lock(m_containerLock);
        map<uint32_t, ResourceContainer*>::iterator it = m_containers.find(id);
        return it != m_containers.end() ? it->second : nullptr;
    }

    // ---- Unmanaged resources, modes, thread ids ----------------------------------------

    Resource* ResourceManager::newEmptyResource(uint32_t type)
    {
        return m_loader.newEmptyResource(type);
    }

    void ResourceManager::deleteUnmanagedResource(Resource* resource)
    {
        m_loader.deleteUnmanagedResource(resource);
    }

    void ResourceManager::setCurrentStateMode(StateMode mode)
    {
        if (mode < StateMode_Count)
            m_currentStateMode = mode;
    }

    float ResourceManager::getModeRelationTimer(StateMode mode) const
    {
        return mode < StateMode_Count ? m_unloadDelays[mode] : kDefaultUnloadDelay;
    }

    void ResourceManager::registerLocalThreadId(LocalThreadId id)
    {
        localThreadSlot().setValue(static_cast<uint32_t>(id) + 1u);
    }

    LocalThreadId ResourceManager::getLocalThreadId()
    {
        return static_cast<LocalThreadId>(localThreadSlot().getValue() - 1u);
    }

    uint32_t ResourceManager::getPendingCount()
    {
        csAutoLock lock(m_tableLock);
        uint32_t count = 0;
        for (Resource* resource = m_pendingHead; resource != nullptr; resource = resource->getNext())
            ++count;
        return count;
    }

    bool ResourceManager::isOnPendingList(const Resource* resource)
    {
        csAutoLock lock(m_tableLock);
        for (Resource* it = m_pendingHead; it != nullptr; it = it->getNext())
        {
            if (it == resource)
                return true;
        }
        return false;
    }

    uint32_t ResourceManager::getResourceCount()
    {
        csAutoLock lock(m_tableLock);
        uint32_t count = 0;
        for (uint32_t type = 0; type < kTypeCount; ++type)
        {
            for (ResourceTable::iterator it = m_tables[type].begin(); it != m_tables[type].end(); ++it)
            {
                if (it->second != nullptr)
                    ++count;
            }
        }
        return count;
    }

    ScopedStateMode::ScopedStateMode(StateMode mode)
    {
        ResourceManager* manager = ResourceManager::getptr();
        m_saved = manager != nullptr ? manager->getCurrentStateMode() : StateMode_Default;
        if (manager != nullptr)
            manager->setCurrentStateMode(mode);
    }

    ScopedStateMode::~ScopedStateMode()
    {
        if (ResourceManager* manager = ResourceManager::getptr())
            manager->setCurrentStateMode(m_saved);
    }

    // ---- Loading thread ----------------------------------------------------------------

    bool ResourceManager::startThread()
    {
        if (m_thread != nullptr)
            return true;
        ThreadManager* threads = ThreadManager::getptr();
        const ThreadSettings* found = findThreadSettings(kThreadName);
        if (threads == nullptr || found == nullptr)
            return false;
        m_exitRequested.store(false);
        m_threadExited.store(false);
        resetEvent(&m_exitEvent);
        // Not kept by the thread manager: the manager joins its own thread, so that a stop
        // without waiting never lets anything free the thread or us while it still runs.
        ThreadSettings settings = *found;
        settings.m_keep = false;
        m_thread = threads->createThread(&ResourceManager::threadEntry, this, settings);
        return m_thread != nullptr;
    }

    void ResourceManager::stopThread(bool noWait)
    {
        if (m_thread == nullptr)
            return;
        m_exitRequested.store(true, std::memory_order_seq_cst);
        setPause(false);
        setEvent(&m_activeLoadEvent);
        if (noWait)
            return;
        waitEvent(&m_exitEvent);
        joinThread();
    }

    void ResourceManager::joinThread()
    {
        m_thread->join();
        delete m_thread;
        m_thread = nullptr;
    }

    void ResourceManager::setPause(bool pause)
    {
        if (m_paused == pause)
            return;
        m_paused = pause;
        if (pause)
            resetEvent(&m_pauseEvent);
        else
            setEvent(&m_pauseEvent);
    }

    uint32_t ResourceManager::threadEntry(void* argument)
    {
        ResourceManager* manager = static_cast<ResourceManager*>(argument);
        FileManager* files = FileManager::getptr();
        const Path persistent(kPersistentBundle);
        // Only a registration that succeeded is given back: another owner's would go otherwise.
        const bool registered =
            files != nullptr && files->registerBundle(persistent, 0, FileManager::BundlePriority_3, nullptr, 0);
        manager->threadLoop();
        if (registered)
            files->unregisterBundle(persistent);
        return 0;
    }

    void ResourceManager::threadLoop()
    {
        registerLocalThreadId(LocalThreadId_ResourceLoading);
        while (!m_exitRequested.load(std::memory_order_seq_cst))
        {
            flushThreadPendingReleases();
            loadPass();
        }
        setEvent(&m_exitEvent);
        m_threadExited.store(true, std::memory_order_seq_cst);
    }

    void ResourceManager::loadPass()
    {
        waitEvent(&m_activeLoadEvent);
        resetEvent(&m_activeLoadEvent);
        waitEvent(&m_pauseEvent);
        if (m_exitRequested.load(std::memory_order_seq_cst))
            return;

        if (PreloadManager* preload = PreloadManager::getptr())
            preload->pauseResPreloading();

        {
            csAutoLock lock(m_queueLock);
            m_workingList = m_loadQueue;
            m_loadQueue.clear();
        }
        m_awaitingDecompression.clear();
        BundleManager* bundles = getBundleManager();
        m_linearMode = bundles != nullptr && bundles->getRegistredBundleCount() > 0;

        LoadInfoList jobs;
        if (m_linearMode)
        {
            sortByFilePosition(jobs);
        }
        else
        {
            for (uint32_t i = 0; i < m_workingList.size(); ++i)
            {
                ResourceLoadInfo job;
                job.resource = m_workingList[i];
                jobs.push_back(job);
            }
        }

        FileManager* files = FileManager::getptr();
        unCompressManager* uncompress = unCompressManager::getptr();
        if (files != nullptr)
            files->lockLoading();
        if (uncompress != nullptr)
            uncompress->beginBatch();

        for (uint32_t i = 0; i < jobs.size() && !m_exitRequested.load(std::memory_order_seq_cst); ++i)
        {
            Resource* resource = jobs[i].resource;
            if (resource->getState() == ResourceState::LoadQueued)
            {
                if (jobs[i].compressed && uncompress != nullptr)
                {
                    const Path& cooked = resource->getCookedPath();
                    map<Path, AwaitingList>::iterator it = m_awaitingDecompression.find(cooked);
                    if (it != m_awaitingDecompression.end())
                    {
                        // Already requested this pass: one decompression serves every resource of the path.
                        if (!it->second.push_back(resource))
                            loadResource(resource);
                    }
                    else
                    {
                        it = m_awaitingDecompression.insert(pair<const Path, AwaitingList>(cooked, AwaitingList())).first;
                        if (it != m_awaitingDecompression.end() && it->second.push_back(resource))
                            uncompress->addRequest(cooked);
                        else
                            loadResource(resource); // no memory to wait: read it the plain way
                    }
                }
                else
                {
                    loadResource(resource);
                }
            }
            else if (resource->getState() == ResourceState::UnloadQueued)
            {
                resource->releasePhysicalData();
                pushOperation(resource, true);
            }
            collectUncompressed();
        }

        if (files != nullptr)
            files->unlockLoading();
        if (uncompress != nullptr)
            uncompress->waitAllDone();
        collectUncompressed();
        // A request the decompression thread never reported (it stopped) would leave its
        // resources queued for ever: read them the plain way instead.
        if (!m_exitRequested.load(std::memory_order_seq_cst))
        {
            for (map<Path, AwaitingList>::iterator it = m_awaitingDecompression.begin();
                 it != m_awaitingDecompression.end(); ++it)
            {
                for (uint32_t k = 0; k < it->second.size(); ++k)
                    loadResource(it->second[k]);
            }
        }
        m_awaitingDecompression.clear();

        if (bundles != nullptr)
            bundles->releaseFileTableBundles();

        m_workingList.clear();
        if (PreloadManager* preload = PreloadManager::getptr())
            preload->unpauseResPreloading();
    }

    void ResourceManager::sortByFilePosition(LoadInfoList& jobs)
    {
        const uint32_t count = m_workingList.size();
        if (count == 0)
            return;
        FilesPosition* records = new (MemoryId::ID_TABLES) FilesPosition[count];
        if (records == nullptr)
        {
            // No memory to sort: queue order still loads everything.
            for (uint32_t i = 0; i < count; ++i)
            {
                ResourceLoadInfo job;
                job.resource = m_workingList[i];
                jobs.push_back(job);
            }
            return;
        }
        vector<FilesPosition*, MemoryId::ID_VECTOR> loads;
        vector<FilesPosition*, MemoryId::ID_VECTOR> ordered;
        uint32_t used = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            Resource* resource = m_workingList[i];
            if (resource->getState() != ResourceState::LoadQueued)
                continue;
            FilesPosition& record = records[used++];
            record.resource = resource;
            record.position = 0;
            record.size = 0;
            record.cookedPath = resource->getCookedPath();
            loads.push_back(&record);
        }
        if (BundleManager* bundles = getBundleManager())
            bundles->sortFilesByPosition(loads);
        for (uint32_t i = 0; i < count; ++i)
        {
            Resource* resource = m_workingList[i];
            if (resource->getState() == ResourceState::LoadQueued)
                continue;
            FilesPosition& record = records[used++];
            record.resource = resource;
            ordered.push_back(&record);
        }
        for (uint32_t i = 0; i < loads.size(); ++i)
            ordered.push_back(loads[i]);
        for (uint32_t i = 0; i < ordered.size(); ++i)
        {
            ResourceLoadInfo job;
            job.resource = ordered[i]->resource;
            job.compressed = ordered[i]->compressed;
            jobs.push_back(job);
        }
        delete[] records;
    }

    void ResourceManager::loadResource(Resource* resource)
    {
        pushOperation(resource, resource->tryLoadFile());
    }

    void ResourceManager::pushOperation(Resource* resource, bool success)
    {
        Operation operation;
        operation.resource = resource;
        operation.success = success ? 1u : 0u;
        csAutoLock lock(m_operationsLock);
        // Spin on a full heap rather than lose the job: its resource would stay queued for ever.
        while (!m_operations.push_back(operation))
        {
            m_operationsLock.unlock();
            sched_yield();
            m_operationsLock.lock();
        }
        m_operationCount.store(m_operations.size(), std::memory_order_release);
    }

    void ResourceManager::collectUncompressed()
    {
        unCompressManager* uncompress = unCompressManager::getptr();
        if (uncompress == nullptr || m_awaitingDecompression.size() == 0)
            return;
        unCompressManager::RequestList finished;
        uncompress->getFinishedRequests(finished);
        for (uint32_t i = 0; i < finished.size(); ++i)
        {
            map<Path, AwaitingList>::iterator it = m_awaitingDecompression.find(finished[i].path);
            if (it == m_awaitingDecompression.end())
                continue;
            for (uint32_t k = 0; k < it->second.size(); ++k)
                loadResource(it->second[k]);
            m_awaitingDecompression.erase(it);
        }
    }
}
