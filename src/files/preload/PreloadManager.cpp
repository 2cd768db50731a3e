#include "files/preload/PreloadManager.h"

#include "core/containers/Map.h"
#include "core/memory/Memory.h"
#include "files/file/FileManager.h"
#include "files/preload/PreLoadManagerThread.h"
#include "files/resource/ResourceID.h"
#include "files/resource/ResourceManager.h"

namespace TYG
{
    PreloadManager* PreloadManager::s_instance = nullptr;

    namespace
    {
        const char* const kPersistentListFile = "persistentloading.preres";

        bool isActorFile(const String8& extension) { return extension == "act"; }
    }

    void PreloadManager::create()
    {
        if (s_instance != nullptr)
            return;
        // The constructor publishes the instance before it starts the thread, which reaches
        // the manager through getptr().
        PreloadManager* manager = new (MemoryId::ID_MANAGERS) PreloadManager();
        (void)manager;
    }

    void PreloadManager::destroy()
    {
        if (s_instance == nullptr)
            return;
        delete s_instance;
        s_instance = nullptr;
    }

    void PreloadManager::stopThread(bool timed)
    {
        if (s_instance != nullptr && s_instance->m_thread != nullptr)
            s_instance->m_thread->stop(timed);
    }

    PreloadManager::PreloadManager()
    {
        m_mutex.init();
        s_instance = this;
        m_thread = new (MemoryId::ID_DATA_OBJECTS) PreLoadManagerThread();
        start();
    }

    PreloadManager::~PreloadManager()
    {
        if (m_thread != nullptr)
            m_thread->stop(false);

        for (LockResourceFromFile* lock : m_lockedResourceFiles)
            releaseResourceLock(lock);
        m_lockedResourceFiles.clear();

        delete m_persistentList;
        m_persistentList = nullptr;

        // The thread has ended: nothing writes the logic locks any more. What they requested
        // is given back, so that the template and material counts end balanced.
        {
            csAutoLock lock(m_mutex);
            for (LockLogicData* logicLock : m_lockedLogicData)
            {
                releaseLogicData(logicLock);
                delete logicLock;
            }
            m_lockedLogicData.clear();
        }
        m_mutex.destroy();

        delete m_thread;
        m_thread = nullptr;
        if (s_instance == this)
            s_instance = nullptr;
    }

    void PreloadManager::start()
    {
        if (m_thread != nullptr)
            m_thread->start();
    }

    void PreloadManager::releaseResourceLock(LockResourceFromFile* lock)
    {
        lock->container.clear();
        lock->container.unload();
        if (ResourceManager* resources = ResourceManager::getptr())
            resources->unregisterResourceContainer(&lock->container);
        delete lock;
    }

    void PreloadManager::lockResourcesFromFile(const String8& pathText,
                                               const vector<const ResourceContainer*>& containers)
    {
        unlockResourcesFromFile(pathText);

        LockResourceFromFile* lock = new LockResourceFromFile();
        if (lock == nullptr)
            return;
        lock->path = Path(pathText);
        if (ResourceManager* resources = ResourceManager::getptr())
            resources->registerResourceContainer(&lock->container, "");
        m_lockedResourceFiles.push_back(lock);

        // Ordered by resource path: one handle per path, the first collected wins.
        set<ResourceID> collected;
        ResourceIDList ids;
        for (const ResourceContainer* container : containers)
        {
            if (container == nullptr)
                continue;
            ids.clear();
            container->getAllResources(ids);
            for (const ResourceID& id : ids)
            {
                if (id.isValid())
                    collected.insert(id);
            }
        }
        for (const ResourceID& id : collected)
            lock->container.addResourceID(id);
        lock->container.load();
    }

    void PreloadManager::unlockResourcesFromFile(const String8& pathText)
    {
        const Path path(pathText);
        for (uint32_t i = 0; i < m_lockedResourceFiles.size(); ++i)
        {
            LockResourceFromFile* lock = m_lockedResourceFiles[i];
            if (lock->path == path)
            {
                m_lockedResourceFiles.removeAt(i);
                releaseResourceLock(lock);
                return;
            }
        }
    }

    void PreloadManager::loadPersistentLoading()
    {
        FileManager* files = FileManager::getptr();
        if (files != nullptr && files->isBundleSupported())
            createPersistentList(Path(kPersistentListFile));
    }

    void PreloadManager::createPersistentList(const Path& file)
    {
        delete m_persistentList;
        m_persistentList = new PersistentList();
        if (m_persistentList == nullptr)
            return;
        if (MetaPreres::readResourceList(m_persistentList->resources, file))
        {
            m_persistentList->path = file;
            return;
        }
        delete m_persistentList;
        m_persistentList = nullptr;
    }

    void PreloadManager::lockPersistentLoading()
    {
        if (m_persistentList == nullptr)
            return;
        lockResourceList(*m_persistentList);
        delete m_persistentList;
        m_persistentList = nullptr;
    }

    void PreloadManager::lockResourceList(PersistentList& list)
    {
        LockResourceFromFile* lock = new LockResourceFromFile();
        if (lock == nullptr)
            return;
        lock->path = list.path;
        ResourceManager* resources = ResourceManager::getptr();
        if (resources != nullptr)
        {
            resources->registerResourceContainer(&lock->container, "");
            for (const MetaPreres::ResourceInfo& entry : list.resources)
            {
                // Resources that exist already belong to someone else: this lock does not hold them.
                if (!resources->getResource(entry.path, entry.type).isValid())
                    lock->container.addResource(entry.type, entry.path);
            }
        }
        lock->container.load();
        m_lockedResourceFiles.push_back(lock);
    }

    void PreloadManager::lockLogicData(const Path& mapPath)
    {
        if (m_thread == nullptr)
            return;
        LockLogicData* lock = new (MemoryId::ID_DATA_OBJECTS) LockLogicData();
        if (lock == nullptr)
            return;
        lock->path = mapPath;
        {
            csAutoLock guard(m_mutex);
            if (!m_lockedLogicData.push_back(lock))
            {
                delete lock;
                return;
            }
        }
        m_thread->addLogicDataRequest(lock);
    }

    void PreloadManager::eraseLogicLock(uint32_t index)
    {
        LockLogicData* lock = m_lockedLogicData[index];
        releaseLogicData(lock);
        delete lock;
        m_lockedLogicData.removeAtUnordered(index);
    }

    void PreloadManager::unlockLogicData(const Path& mapPath)
    {
        csAutoLock guard(m_mutex);
        for (uint32_t i = 0; i < m_lockedLogicData.size(); ++i)
        {
            LockLogicData* lock = m_lockedLogicData[i];
            if (lock->path != mapPath)
                continue;
            if (lock->flags & LockLogicData::kLoading)
                lock->flags |= LockLogicData::kUnlockRequested; // given back by onLogicDataLoaded
            else
                eraseLogicLock(i);
            return;
        }
    }

    void PreloadManager::onLogicDataLoaded(LockLogicData* lock)
    {
        csAutoLock guard(m_mutex);
        for (uint32_t i = 0; i < m_lockedLogicData.size(); ++i)
        {
            if (m_lockedLogicData[i] != lock)
                continue;
            lock->flags &= static_cast<uint8_t>(~LockLogicData::kLoading);
            if (lock->flags & LockLogicData::kUnlockRequested)
                eraseLogicLock(i);
            return;
        }
    }

    void PreloadManager::releaseLogicData(LockLogicData* lock)
    {
        for (LogicData& entry : lock->logicData)
        {
            if (entry.object == nullptr)
                continue;
            const String8 extension = getFileExtension(entry.path.getBasename());
            if (!isActorFile(extension) && m_hooks.release != nullptr)
                m_hooks.release(extension.cStr(), entry.path, entry.object);
            entry.object = nullptr;
        }
        lock->logicData.clear();
    }

    bool PreloadManager::isLoadingLogicData()
    {
        csAutoLock guard(m_mutex);
        for (const LockLogicData* lock : m_lockedLogicData)
        {
            if (lock->flags & LockLogicData::kLoading)
                return true;
        }
        return false;
    }

    ArchiveMemory* PreloadManager::getLogicData(const Path& file)
    {
        csAutoLock guard(m_mutex);
        for (LockLogicData* lock : m_lockedLogicData)
        {
            if (lock->flags & LockLogicData::kLoading)
                continue;
            for (LogicData& entry : lock->logicData)
            {
                if (entry.path == file)
                    return entry.data.getSize() >= 1 ? &entry.data : nullptr;
            }
        }
        return nullptr;
    }

    void PreloadManager::pauseResPreloading()
    {
        if (m_thread != nullptr)
            m_thread->pauseResPreloading();
    }

    void PreloadManager::unpauseResPreloading()
    {
        if (m_thread != nullptr)
            m_thread->unpauseResPreloading();
    }

}
