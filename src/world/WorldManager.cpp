#include "world/WorldManager.h"

#include "application/Singletons.h"
#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectRef.h"
#include "core/template/TemplateDatabase.h"
#include "core/template/TemplateObj.h"
#include "core/thread/ThreadInfo.h"
#include "files/preload/PreloadManager.h"
#include "files/resource/ResourceContainer.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/ActorsManager.h"
#include "world/Interface_WorldEventsListener.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SceneLoading.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        template <class T>
        bool contains(const vector<T>& list, const T& value)
        {
            return list.find(value) != vector<T>::kNotFound;
        }

        // Unordered removal at an index: the last entry moves into its place.
        template <class T>
        void removeAtSwap(vector<T>& list, uint32_t index)
        {
            list[index] = list[list.size() - 1];
            list.pop_back();
        }

        // The loader works through one load at a time and hands each back as it ends: what is
        // still untagged was read by the load being handed back now. An invalid owner drops them.
        template <class List>
        void tagDeferredActorRefs(List& list, const ObjectRef& owner)
        {
            for (uint32_t i = 0; i < list.size();)
            {
                if (list[i].owner.isValid())
                    ++i;
                else if (owner.isValid())
                    list[i++].owner = owner;
                else
                    removeAtSwap(list, i);
            }
        }

        String8 pathText(const Path& path)
        {
            String8 text;
            path.getString(text);
            return text;
        }
    }

    WorldManager::WorldManager()
    {
        m_mutex.init();
        m_worldListLock.init();
        m_handedBack.create("WorldManager_HandedBack", true);
    }

    WorldManager::~WorldManager()
    {
        // The quick shut-down stopped the loader and left it, with the worlds, to the exit.
        if (m_loader != nullptr)
        {
            m_loader->stop(true);
            delete m_loader;
            m_loader = nullptr;
        }
        // Without a loader nothing else will delete what waits: it goes now, loading or not.
        for (uint32_t i = 0; i < m_pickablesToDelete.size(); ++i)
            m_pickablesToDelete[i]->setAsyncLoading(false);
        deleteDeferredPickables();
        for (uint32_t i = 0; i < m_templatesToRelease.size(); ++i)
            delete m_templatesToRelease[i];
        m_templatesToRelease.clear();
        m_handedBack.destroy();
        m_worldListLock.destroy();
        m_mutex.destroy();
    }

    // ---- Worlds

    World* WorldManager::createWorld(LoadWorldInfo& info)
    {
        World* world = new (MemoryId::ID_WORLD) World();
        world->setPos(info.m_position);
        world->setAngle(info.m_angle);
        world->setScale(info.m_scale);
        world->setIsFlipped(info.hasFlag(LoadWorldInfo::Flag_Flipped));
        world->setLockResources(info.hasFlag(LoadWorldInfo::Flag_LockResources));
        info.m_world = world;
        loadWorld(info);
        return world;
    }

    bool WorldManager::loadWorld(LoadWorldInfo& info)
    {
        World* world = info.m_world;
        if (world == nullptr)
            return true;
        if (info.hasFlag(LoadWorldInfo::Flag_CreateEmpty))
        {
            if (Scene* scene = createSceneForPath(info.m_path, world))
                world->addScene(scene);
            addWorld(world);
            world->onLoaded();
            world->finalizeLoad();
            return true;
        }
        world->setPath(info.m_path);
        world->setSceneAsyncLoadRunning(true);
        m_pendingRequests.addLoadWorld(info);
        return true;
    }

    void WorldManager::deleteWorld(World* world)
    {
        // A second delete would restart the deactivation under a running unload.
        if (world == nullptr || world->isBeingDestroyed())
            return;
        if (world->isOnLoaded())
            removeWorld(world);
        if (world->isSceneAsyncLoadRunning())
        {
            if (!contains(m_worldsToDelete, world))
                m_worldsToDelete.push_back(world);
        }
        else
            destroyWorld(world);
    }

    void WorldManager::destroyWorld(World* world)
    {
        if (world->getLockResources())
        {
            if (PreloadManager* preload = PreloadManager::getptr())
                preload->unlockResourcesFromFile(pathText(world->getPath()));
        }
        world->setBeingDestroyed();
        if (world->isFinalizedLoad())
        {
            world->setActive(false);
            if (!contains(m_unloadingWorlds, world))
                m_unloadingWorlds.push_back(world);
        }
        else
            m_pendingRequests.addDeleteWorld(world);
        const ObjectRef worldRef = world->getRef();
        for (uint32_t i = 0; i < m_pendingSpawns.size(); ++i)
        {
            if (m_pendingSpawns[i].m_worldRef == worldRef)
                queuePickableDeletion(m_pendingSpawns[i].m_pickable);
        }
    }

    bool WorldManager::isOffMainThread()
    {
        // A thread that never registered is taken for the main thread.
        const uint32_t index = ThreadInfo::getThreadEngineIndex();
        return index != ThreadInfo::kInvalidEngineIndex && index != 0;
    }

    Actor* WorldManager::findActorByIdentity(uint32_t identityId) const
    {
        for (uint32_t w = 0; w < m_worlds.size(); ++w)
        {
            const World* world = m_worlds[w];
            if (world == nullptr)
                continue;
            for (uint32_t s = 0; s < world->getSceneCount(); ++s)
            {
                const Scene* scene = world->getSceneAt(s);
                if (scene == nullptr)
                    continue;
                const Scene::PickableList& pickables = scene->getPickableList();
                for (uint32_t p = 0; p < pickables.size(); ++p)
                {
                    Pickable* pickable = pickables[p];
                    if (pickable != nullptr && pickable->getObjectType() == BaseObject::eActor &&
                        pickable->getIdentityId() == identityId)
                        return static_cast<Actor*>(pickable);
                }
            }
        }
        return nullptr;
    }

    void WorldManager::deferActorRefById(ActorRef* ref, uint32_t identityId)
    {
        if (ref == nullptr)
            return;
        csAutoLock lock(m_mutex);
        m_deferredActorRefs.push_back({ref, identityId, ObjectRef()});
    }

    void WorldManager::finishDeferredActorRefs(const ObjectRef& owner, bool resolve)
    {
        vector<DeferredActorRef> mine;
        {
            csAutoLock lock(m_mutex);
            for (uint32_t i = 0; i < m_deferredActorRefs.size();)
            {
                if (!owner.isValid() || m_deferredActorRefs[i].owner != owner)
                {
                    ++i;
                    continue;
                }
                if (resolve)
                    mine.push_back(m_deferredActorRefs[i]);
                removeAtSwap(m_deferredActorRefs, i);
            }
        }
        for (uint32_t i = 0; i < mine.size(); ++i)
        {
            if (Actor* actor = findActorByIdentity(mine[i].identityId))
                *mine[i].ref = actor->getRef();
        }
    }

    void WorldManager::addWorld(World* world)
    {
        csAutoLock lock(m_worldListLock);
        if (world != nullptr && m_worlds.find(world) < 0)
            m_worlds.push_back(world);
    }

    void WorldManager::removeWorld(World* world)
    {
        csAutoLock lock(m_worldListLock);
        const int32_t index = m_worlds.find(world);
        if (index >= 0)
            m_worlds.eraseNoOrder(static_cast<uint32_t>(index));
    }

    Scene* WorldManager::findRootSceneByPath(const String8& lowerPath) const
    {
        csAutoLock lock(m_worldListLock);
        String8 candidate;
        for (uint32_t i = 0; i < m_worlds.size(); ++i)
        {
            Scene* scene = m_worlds[i] != nullptr ? m_worlds[i]->getFirstScene() : nullptr;
            if (scene == nullptr)
                continue;
            candidate.clear();
            scene->getPath().getString(candidate);
            candidate.toLower();
            if (candidate == lowerPath)
                return scene;
        }
        return nullptr;
    }

    bool WorldManager::isLoading()
    {
        if (m_pendingRequests.hasRequests())
            return true;
        {
            csAutoLock lock(m_mutex);
            if (!m_loadedWorlds.empty() || !m_spawnedActors.empty() || !m_loadedTemplates.empty())
                return true;
        }
        return m_loader != nullptr && m_loader->isBusy();
    }

    bool WorldManager::isFrustumReady(const FrustumDesc& frustum, uint32_t viewMask)
    {
        return m_worldUpdate.isFrustumPhysicalReady(frustum, viewMask);
    }

    // ---- Frame

    void WorldManager::update(float dt)
    {
        finishAsyncLoads();
        handOverRequests();
        processPendingDeletions();
        stepUnloadingWorlds();
        if (Singletons* singletons = Singletons::get())
        {
            if (ActorsManager* actors = singletons->getActorsManager())
                actors->getSpawnPoolManager()->update(dt);
        }
        // The physics world and the menus step here once their subsystems exist.
        View::deletePendingViews();
        // The particles, the stims and the camera controllers step after the world update once
        // their subsystems exist.
        m_worldUpdate.update(dt);
    }

    void WorldManager::draw()
    {
        m_worldUpdate.draw();
    }

    void WorldManager::afterDraw()
    {
        m_worldUpdate.flushPendingUnregistrations();
        for (uint32_t i = 0; i < m_worlds.size(); ++i)
            m_worlds[i]->flushPendingUnregister();
    }

    void WorldManager::prepareViews()
    {
        // Views have no current-view state or camera application yet: the main view is the one
        // every view-dependent step reads, so there is nothing to switch.
    }

    void WorldManager::requestTemplateFlush()
    {
        m_pendingRequests.requestTemplateFlush();
    }

    // ---- Loader

    void WorldManager::initLoader()
    {
        if (m_loader != nullptr)
            return;
        m_loader = new (MemoryId::ID_DATA_OBJECTS) WorldLogicLoader(this);
        m_loader->startThread();
    }

    void WorldManager::stopLoader(bool immediate)
    {
        if (m_loader != nullptr)
            m_loader->stop(immediate);
    }

    void WorldManager::destroyAllWorlds()
    {
        for (uint32_t i = 0; i < m_worlds.size(); ++i)
            m_worlds[i]->setActive(false);
        shutdownWorlds();
    }

    bool WorldManager::drainWaitsForLoader()
    {
        // Unloading worlds and worlds still finalizing move a step at each pass.
        if (!m_unloadingWorlds.empty())
            return false;
        csAutoLock lock(m_mutex);
        return m_loadedWorlds.empty() && m_spawnedActors.empty() && m_loadedTemplates.empty();
    }

    void WorldManager::drainDeletions()
    {
        while (!m_pickablesToDelete.empty() || !m_worldsToDelete.empty() || !m_templatesToRelease.empty() ||
               !m_unloadingWorlds.empty())
        {
            ++m_drainPasses;
            finishAsyncLoads();
            processPendingDeletions();
            stepUnloadingWorlds();
            const bool waiting =
                !m_pickablesToDelete.empty() || !m_worldsToDelete.empty() || !m_templatesToRelease.empty();
            if (!waiting || !drainWaitsForLoader())
                continue;
            // What is left waits for loads in the loader's hands: sleep until one comes back.
            // A hand-back made since the lists were last taken left the event set.
            if (m_loader == nullptr || !m_loader->isRunning())
                break; // nothing would ever come back
            m_waitingForLoader = true;
            m_handedBack.wait();
            m_waitingForLoader = false;
        }
        handOverRequests();
    }

    void WorldManager::shutdownWorlds()
    {
        while (!m_worlds.empty())
            deleteWorld(m_worlds[0]);
        if (m_loader == nullptr)
            return;
        bool handedBack = false;
        {
            csAutoLock lock(m_mutex); // the loader pushes into these lists
            handedBack = !m_loadedWorlds.empty() || !m_spawnedActors.empty() || !m_loadedTemplates.empty();
        }
        if (handedBack)
            finishAsyncLoads();
        handOverRequests();
        drainDeletions();
        if (Singletons* singletons = Singletons::get())
        {
            if (ActorsManager* actors = singletons->getActorsManager())
                actors->getSpawnPoolManager()->clear();
        }
        drainDeletions();
        m_loader->stop(false);
        delete m_loader;
        m_loader = nullptr;
    }

    void WorldManager::addLoadedWorld(World* world)
    {
        {
            csAutoLock lock(m_mutex);
            tagDeferredActorRefs(m_deferredActorRefs, world != nullptr ? world->getRef() : ObjectRef());
            m_loadedWorlds.push_back(world);
        }
        m_handedBack.set();
    }

    void WorldManager::addSpawnedActor(const SpawnActorInfo& info)
    {
        {
            csAutoLock lock(m_mutex);
            tagDeferredActorRefs(m_deferredActorRefs, info.getActor());
            m_spawnedActors.push_back(info);
        }
        m_handedBack.set();
    }

    void WorldManager::addLoadedTemplate(TemplateLoadRequestBase* request)
    {
        {
            csAutoLock lock(m_mutex);
            // A template names no placed actor: nothing it read is looked up.
            tagDeferredActorRefs(m_deferredActorRefs, ObjectRef());
            m_loadedTemplates.push_back(request);
        }
        m_handedBack.set();
    }

    void WorldManager::finishAsyncLoads()
    {
        // The lists are taken out under the lock and worked through after it: the hooks run
        // here (listeners, finalize, scene registration) may wait for the loader, and the
        // loader needs this mutex to hand anything back.
        vector<World*> worlds;
        vector<SpawnActorInfo> spawned;
        vector<TemplateLoadRequestBase*> templates;
        {
            csAutoLock lock(m_mutex);
            worlds.swap(m_loadedWorlds);
            spawned.swap(m_spawnedActors);
            templates.swap(m_loadedTemplates);
        }

        vector<World*> unfinished;
        for (uint32_t i = 0; i < worlds.size(); ++i)
        {
            finishWorldLoad(worlds[i]);
            if (worlds[i]->isSceneAsyncLoadRunning())
                unfinished.push_back(worlds[i]);
        }
        for (uint32_t i = 0; i < spawned.size(); ++i)
            finishSpawn(spawned[i]);
        for (uint32_t i = 0; i < templates.size(); ++i)
            templates[i]->setAsyncLoading(false);

        if (!unfinished.empty())
        {
            // Back in front of whatever the loader appended meanwhile, order kept.
            csAutoLock lock(m_mutex);
            for (uint32_t i = 0; i < m_loadedWorlds.size(); ++i)
                unfinished.push_back(m_loadedWorlds[i]);
            m_loadedWorlds.swap(unfinished);
        }
    }

    void WorldManager::finishWorldLoad(World* world)
    {
        finishDeferredActorRefs(world->getRef(), !contains(m_worldsToDelete, world));
        if (world->isOnLoaded() && !contains(m_worldsToDelete, world))
        {
            world->stepFinalizeLoad();
            if (!world->isFinalizedLoad())
                return;
            addWorld(world);
            if (Scene* scene = world->getFirstScene())
            {
                for (uint32_t i = 0; i < m_listeners.size(); ++i)
                    m_listeners[i]->onSceneAsyncLoadFinished(scene);
                if (world->getLockResources())
                {
                    if (PreloadManager* preload = PreloadManager::getptr())
                    {
                        vector<const ResourceContainer*> containers;
                        const Scene::PickableList& objects = scene->getPickableList();
                        for (uint32_t i = 0; i < objects.size(); ++i)
                            containers.push_back(&objects[i]->getResourceContainer());
                        preload->lockResourcesFromFile(pathText(world->getPath()), containers);
                    }
                }
            }
        }
        world->setSceneAsyncLoadRunning(false);
    }

    void WorldManager::handOverRequests()
    {
        if (!m_pendingRequests.hasRequests())
            return;
        if (m_loader != nullptr && m_loader->isRunning())
        {
            m_loader->pushRequests(m_pendingRequests);
            return;
        }
        if (m_loader == nullptr)
            return;
        // The loader has stopped (shut-down): it would never delete the worlds handed to it, so
        // they go here, the way the loader deletes them. Nothing else reads them any more.
        vector<World*>& worlds = m_pendingRequests.getDeleteWorld();
        for (uint32_t i = 0; i < worlds.size(); ++i)
        {
            if (worlds[i]->isOnLoaded())
                worlds[i]->destroyFirstScene();
            delete worlds[i];
        }
        worlds.clear();
    }

    void WorldManager::processPendingPickableDeletions()
    {
        for (uint32_t i = 0; i < m_pickablesToDelete.size();)
        {
            Pickable* object = m_pickablesToDelete[i];
            if (object->isAsyncLoading())
            {
                ++i;
                continue;
            }
            removeAtSwap(m_pickablesToDelete, i);
            deletePickableNow(object);
        }
    }

    void WorldManager::processPendingDeletions()
    {
        processPendingPickableDeletions();
        for (uint32_t i = 0; i < m_worldsToDelete.size();)
        {
            World* world = m_worldsToDelete[i];
            if (world->isSceneAsyncLoadRunning())
            {
                ++i;
                continue;
            }
            removeAtSwap(m_worldsToDelete, i);
            destroyWorld(world);
        }
        for (uint32_t i = 0; i < m_templatesToRelease.size();)
        {
            TemplateLoadRequestBase* request = m_templatesToRelease[i];
            if (request->isAsyncLoading())
            {
                ++i;
                continue;
            }
            removeAtSwap(m_templatesToRelease, i);
            TemplateDatabase* templates = Singletons::get() != nullptr ? Singletons::get()->getTemplateDatabase() : nullptr;
            if (templates != nullptr && request->getTemplate() != nullptr)
                templates->releaseTemplate(request->getTemplate()->getFile(), ObjectRef());
            delete request;
        }
    }

    void WorldManager::stepUnloadingWorlds()
    {
        for (uint32_t i = 0; i < m_unloadingWorlds.size();)
        {
            World* world = m_unloadingWorlds[i];
            world->stepUnloadResources();
            if (world->isFinalizedLoad())
            {
                ++i;
                continue;
            }
            m_unloadingWorlds.removeAt(i);
            m_pendingRequests.addDeleteWorld(world);
        }
    }

    // ---- Listeners

    void WorldManager::addWorldEventsListener(Interface_WorldEventsListener* listener)
    {
        if (listener != nullptr && m_listeners.find(listener) < 0)
            m_listeners.push_back(listener);
    }

    void WorldManager::removeWorldEventsListener(Interface_WorldEventsListener* listener)
    {
        const int32_t index = m_listeners.find(listener);
        if (index >= 0)
            m_listeners.eraseNoOrder(static_cast<uint32_t>(index));
    }

    void WorldManager::notifySceneDestroyed(Scene* scene)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onScenePreDestroy(scene);
    }

    void WorldManager::notifyPickableSceneActive(Scene* scene, Pickable* object)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onPickableSceneActive(scene, object);
    }

    void WorldManager::notifyPickableSceneInactive(Scene* scene, Pickable* object)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onPickableSceneInactive(scene, object);
    }

    // ---- World-update forwards

    void WorldManager::registerWorldUpdateElement(Pickable* object)
    {
        m_worldUpdate.createElement(object);
    }

    void WorldManager::unregisterWorldUpdateElement(Pickable* object)
    {
        const WorldUpdateElement* element = object->getWorldUpdateElement();
        TYG_ASSERT(element == nullptr || !element->isRegistered(),
                   "an object is destroyed while still registered in the world update");
        m_worldUpdate.destroyElement(object);
    }

    void WorldManager::addToWorldUpdate(Pickable* object, bool throughHolder)
    {
        m_worldUpdate.registerElement(object, throughHolder);
    }

    void WorldManager::removeFromWorldUpdate(Pickable* object)
    {
        m_worldUpdate.unregisterElement(object);
    }

    void WorldManager::linkUpdateDependencies(Pickable* object)
    {
        m_worldUpdate.linkUpdateDependencies(object);
    }

    void WorldManager::unlinkUpdateDependencies(Pickable* object)
    {
        m_worldUpdate.unlinkUpdateDependencies(object);
    }

    void WorldManager::unlinkUpdateDependents(Pickable* object)
    {
        m_worldUpdate.unlinkUpdateDependents(object);
    }

    // ---- Deletion of placed objects

    void WorldManager::deletePickable(Pickable* object)
    {
        if (object == nullptr)
            return;
        if (object->isAsyncLoading())
            queuePickableDeletion(object);
        else
            deletePickableNow(object);
    }

    void WorldManager::queuePickableDeletion(Pickable* object)
    {
        if (object != nullptr && !contains(m_pickablesToDelete, object))
            m_pickablesToDelete.push_back(object);
    }

    void WorldManager::deletePickableNow(Pickable* object)
    {
        if (!object->isDestructionRequested())
            object->requestDestruction();
        SubSceneActor* holder = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic());
        if (holder != nullptr && holder->getSubScene() != nullptr && holder->getSubScene()->getWorld() != nullptr)
        {
            // Breadth first through the nested holders; a holder met twice (a scene that holds
            // itself) is walked once.
            m_subSceneScratch.push_back(holder);
            for (uint32_t i = 0; i < m_subSceneScratch.size(); ++i)
            {
                Scene* scene = m_subSceneScratch[i]->getSubScene();
                if (scene == nullptr || scene->getWorld() == nullptr)
                    continue;
                scene->getWorld()->removeScene(scene);
                const auto& nested = scene->getSubSceneActors();
                for (uint32_t j = 0; j < nested.size(); ++j)
                {
                    if (nested[j] != nullptr && !contains(m_subSceneScratch, nested[j]))
                        m_subSceneScratch.push_back(nested[j]);
                }
            }
            m_subSceneScratch.clear();
        }
        // The object's own bit, not its scene's: during stepped activation the two differ, and
        // an object left registered would outlive its element in the tree.
        if (object->getIsSceneActive())
            object->onSceneInactive();
        // Out of the scene's lists and removal queues now, not at its next flush: the loader
        // may delete the object before then (the next hand-over, or a synchronous spawn).
        if (Scene* scene = object->getScene())
            scene->unregisterPickable(object);
        object->setScene(nullptr);
        if (object->isOnFinalizeLoadedDone())
            object->unloadResources(false);
        m_pendingRequests.addDeletePickable(object);
    }

    bool WorldManager::isPickablePendingDelete(const Pickable* object) const
    {
        Pickable* key = const_cast<Pickable*>(object);
        return contains(m_pickablesToDelete, key) || contains(m_pendingRequests.getDeletePickable(), key);
    }

    void WorldManager::deleteDeferredPickables()
    {
        processPendingPickableDeletions();
        if (m_loader == nullptr || !m_loader->isRunning())
            deleteHandedOverWithoutLoader();
    }

    void WorldManager::deleteHandedOverWithoutLoader()
    {
        const vector<Pickable*> objects = m_pendingRequests.getDeletePickable();
        if (objects.empty())
            return;
        // The record cannot drop one list alone: rebuilt without its deletions.
        const WorldLogicLoaderRequests rest = m_pendingRequests;
        m_pendingRequests.clear();
        for (uint32_t i = 0; i < rest.getLoadWorld().size(); ++i)
            m_pendingRequests.addLoadWorld(rest.getLoadWorld()[i]);
        for (uint32_t i = 0; i < rest.getDeleteWorld().size(); ++i)
            m_pendingRequests.addDeleteWorld(rest.getDeleteWorld()[i]);
        for (uint32_t i = 0; i < rest.getLoadActor().size(); ++i)
            m_pendingRequests.addLoadActor(rest.getLoadActor()[i]);
        for (uint32_t i = 0; i < rest.getLoadTemplate().size(); ++i)
            m_pendingRequests.addLoadTemplate(rest.getLoadTemplate()[i]);
        if (rest.hasTemplateFlush())
            m_pendingRequests.requestTemplateFlush();
        // What the loader's deletion phase does.
        for (uint32_t i = 0; i < objects.size(); ++i)
        {
            if (objects[i]->isOnLoadedDone())
                objects[i]->onDestroy(false);
            delete objects[i];
        }
    }
}
