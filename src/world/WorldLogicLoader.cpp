#include "world/WorldLogicLoader.h"

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadSettings.h"
#include "files/file/FileManager.h"
#include "files/resource/ResourceManager.h"
#include "world/Actor.h"
#include "world/Pickable.h"
#include "world/SceneLoading.h"
#include "world/World.h"

#include <atomic>

namespace TYG
{
    void SpawnActorInfo::setActor(Actor* actor)
    {
        m_actor.invalidate();
        if (actor != nullptr)
            m_actor = actor->getRef();
    }

    // ---------------------------------------------------------------- requests

    WorldLogicLoaderRequests::WorldLogicLoaderRequests(const WorldLogicLoaderRequests& other)
    {
        *this = other;
    }

    WorldLogicLoaderRequests& WorldLogicLoaderRequests::operator=(const WorldLogicLoaderRequests& other)
    {
        if (this == &other)
            return *this;
        m_loadWorld = other.m_loadWorld;
        m_deleteWorld = other.m_deleteWorld;
        m_loadActor = other.m_loadActor;
        m_deletePickable = other.m_deletePickable;
        m_loadTemplate = other.m_loadTemplate;
        m_templateFlush.store(other.m_templateFlush.load());
        m_hasRequests.store(other.m_hasRequests.load());
        return *this;
    }

    void WorldLogicLoaderRequests::addLoadWorld(const LoadWorldInfo& info)
    {
        m_loadWorld.push_back(info);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::addDeleteWorld(World* world)
    {
        if (m_deleteWorld.find(world) != vector<World*>::kNotFound)
            return;
        m_deleteWorld.push_back(world);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::addLoadActor(const SpawnActorInfo& info)
    {
        m_loadActor.push_back(info);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::addDeletePickable(Pickable* pickable)
    {
        if (m_deletePickable.find(pickable) != vector<Pickable*>::kNotFound)
            return;
        m_deletePickable.push_back(pickable);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::addLoadTemplate(TemplateLoadRequestBase* request)
    {
        m_loadTemplate.push_back(request);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::requestTemplateFlush()
    {
        m_templateFlush.store(true);
        m_hasRequests.store(true);
    }

    void WorldLogicLoaderRequests::clear()
    {
        m_loadWorld.clear();
        m_deleteWorld.clear();
        m_loadActor.clear();
        m_deletePickable.clear();
        m_loadTemplate.clear();
        m_templateFlush.store(false);
        m_hasRequests.store(false);
    }

    void WorldLogicLoaderRequests::append(const WorldLogicLoaderRequests& other)
    {
        bool appended = false;
        for (const LoadWorldInfo& info : other.m_loadWorld)
            appended |= m_loadWorld.push_back(info);
        for (World* world : other.m_deleteWorld)
            appended |= m_deleteWorld.push_back(world);
        for (const SpawnActorInfo& info : other.m_loadActor)
            appended |= m_loadActor.push_back(info);
        for (Pickable* pickable : other.m_deletePickable)
            appended |= m_deletePickable.push_back(pickable);
        for (TemplateLoadRequestBase* request : other.m_loadTemplate)
            appended |= m_loadTemplate.push_back(request);
        if (other.m_templateFlush.load())
            m_templateFlush.store(true);
        if (appended || other.m_templateFlush.load())
            m_hasRequests.store(true);
    }

    // ---------------------------------------------------------------- loader

    WorldLogicLoader::WorldLogicLoader(WorldLogicLoaderClient* client) : m_client(client)
    {
        m_mutex.init();
        createEvent(&m_wakeEvent, "Event_AsyncScene", true);
        createEvent(&m_loopEndEvent, "EndLoop_AsyncScene", false);
        createEvent(&m_exitEvent, "Exit_AsyncScene", false);
        resetEvent(&m_loopEndEvent);
    }

    WorldLogicLoader::~WorldLogicLoader()
    {
        TYG_ASSERT(m_thread == nullptr, "the loader thread must be stopped before the loader is deleted");
        destroyEvent(&m_wakeEvent);
        destroyEvent(&m_loopEndEvent);
        destroyEvent(&m_exitEvent);
        m_mutex.destroy();
    }

    bool WorldLogicLoader::startThread()
    {
        if (m_thread != nullptr)
            return true;
        ThreadManager* threads = ThreadManager::getptr();
        const ThreadSettings* found = findThreadSettings("runWorldLogicLoader");
        if (threads == nullptr || found == nullptr)
            return false;
        m_exit.store(false);
        resetEvent(&m_exitEvent);
        // Not kept by the thread manager: stop joins the thread, so nothing can free it (or
        // us) while its body still runs.
        ThreadSettings settings = *found;
        settings.m_keep = false;
        m_thread = threads->createThread(&WorldLogicLoader::runWorldLogicLoader, this, settings);
        return m_thread != nullptr;
    }

    void WorldLogicLoader::pushRequests(WorldLogicLoaderRequests& pending)
    {
        csAutoLock lock(&m_mutex);
        m_incoming.append(pending);
        if (m_incoming.hasRequests())
        {
            resetEvent(&m_loopEndEvent);
            pending.clear();
            setEvent(&m_wakeEvent);
        }
    }

    bool WorldLogicLoader::isBusy()
    {
        csAutoLock lock(&m_mutex);
        return m_incoming.hasRequests() || m_current.hasRequests();
    }

    void WorldLogicLoader::waitIdle()
    {
        if (m_thread == nullptr)
            return;
        waitEvent(&m_loopEndEvent);
        resetEvent(&m_loopEndEvent);
        setEvent(&m_wakeEvent);
        waitEvent(&m_loopEndEvent);
    }

    void WorldLogicLoader::stop(bool immediate)
    {
        if (m_thread == nullptr)
            return;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (!immediate)
            waitIdle();
        m_exit.store(true);
        setEvent(&m_wakeEvent);
        waitEvent(&m_exitEvent);
        m_thread->join();
        delete m_thread;
        m_thread = nullptr;
    }

    uint32_t WorldLogicLoader::runWorldLogicLoader(void* loader)
    {
        return static_cast<WorldLogicLoader*>(loader)->run();
    }

    uint32_t WorldLogicLoader::run()
    {
        FileManager* files = nullptr; // the one whose loading lock we hold
        setEvent(&m_loopEndEvent);
        while (!m_exit.load())
        {
            waitEvent(&m_wakeEvent);
            resetEvent(&m_loopEndEvent);
            if (m_exit.load())
            {
                csAutoLock lock(&m_mutex);
                m_incoming.clear();
            }
            else
            {
                {
                    csAutoLock lock(&m_mutex);
                    m_current = m_incoming;
                    m_incoming.clear();
                }
                flushThreadPendingReleases();
                ResourceManager::registerLocalThreadId(LocalThreadId_WorldLogicLoader);
                if (!m_fileLockHeld && (files = FileManager::getptr()) != nullptr)
                {
                    m_fileLockHeld = true;
                    files->lockLoading();
                }

                runPhases(m_current);

                const bool pending = m_client != nullptr && m_client->hasPendingRequests();
                if (!pending && !m_incoming.hasRequests() && m_fileLockHeld)
                {
                    files->unlockLoading();
                    m_fileLockHeld = false;
                }
                {
                    // isBusy reads the flag under the mutex; the lists are ours alone.
                    csAutoLock lock(&m_mutex);
                    m_current.clear();
                }
            }
            setEvent(&m_loopEndEvent);
        }
        if (m_fileLockHeld)
        {
            m_fileLockHeld = false;
            files->unlockLoading();
        }
        setEvent(&m_exitEvent);
        return 0;
    }

    void WorldLogicLoader::runPhases(WorldLogicLoaderRequests& batch)
    {
        vector<LoadWorldInfo>& loadWorld = batch.getLoadWorld();
        for (uint32_t i = 0; i < loadWorld.size() && !m_exit.load(); ++i)
        {
            loadSceneForWorld(loadWorld[i]);
            if (m_client != nullptr)
                m_client->addLoadedWorld(loadWorld[i].m_world);
        }

        vector<SpawnActorInfo>& loadActor = batch.getLoadActor();
        for (uint32_t i = 0; i < loadActor.size() && !m_exit.load(); ++i)
        {
            if (m_client != nullptr && m_client->loadSpawnedActor(loadActor[i]))
                m_client->addSpawnedActor(loadActor[i]);
        }

        const vector<TemplateLoadRequestBase*>& loadTemplate = batch.getLoadTemplate();
        for (uint32_t i = 0; i < loadTemplate.size() && !m_exit.load(); ++i)
        {
            loadTemplate[i]->load();
            if (m_client != nullptr)
                m_client->addLoadedTemplate(loadTemplate[i]);
        }

        const vector<Pickable*>& deletePickable = batch.getDeletePickable();
        for (uint32_t i = 0; i < deletePickable.size() && !m_exit.load(); ++i)
        {
            Pickable* pickable = deletePickable[i];
            if (pickable->isOnLoadedDone())
                pickable->onDestroy(false);
            delete pickable;
        }

        const vector<World*>& deleteWorld = batch.getDeleteWorld();
        for (uint32_t i = 0; i < deleteWorld.size() && !m_exit.load(); ++i)
        {
            World* world = deleteWorld[i];
            if (world->isOnLoaded())
                world->destroyFirstScene();
            delete world;
        }

        // Runs on every batch: a flush request only makes sure a batch exists.
        Singletons* singletons = Singletons::get();
        TemplateDatabase* templates = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (templates != nullptr)
            templates->flushPendingReleases();
    }
}
