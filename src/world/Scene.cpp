#include "world/Scene.h"

#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/file/FileManager.h"
#include "frieze/Frise.h"
#include "frieze/MetaFrieze.h"
#include "world/Actor.h"
#include "world/ActorsManager.h"
#include "world/Pickable.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        // Null in setups that run without snapshots (tools, tests): registration is then skipped.
        ActorsManager* actorsManager()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getActorsManager() : nullptr;
        }

        const ObjectFactory* baseObjectFactory()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getBaseObjectFactory() : nullptr;
        }

        // Without a running system adapter every speed class is kept.
        uint32_t runningDeviceSpeed()
        {
            SystemAdapter* adapter = SystemAdapter::getptr();
            return adapter != nullptr ? adapter->getDeviceInfo().getDeviceSpeed() : 0xFFFFFFFFu;
        }

        bool keptOnDevice(const Pickable* object, uint32_t deviceSpeed)
        {
            return (static_cast<uint32_t>(object->getDeviceSpeed()) & deviceSpeed) != 0;
        }

        SubSceneActor* asSubSceneActor(Pickable* object)
        {
            return object != nullptr ? object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()) : nullptr;
        }

        template <class V, class T>
        bool contains(const V& list, T* object)
        {
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                if (list[i] == object)
                    return true;
            }
            return false;
        }

        /// Removes the first entry equal to object; false when there is none.
        template <class V, class T>
        bool removeFrom(V& list, T* object, bool keepOrder)
        {
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                if (static_cast<const void*>(list[i]) != static_cast<const void*>(object))
                    continue;
                if (keepOrder)
                    list.removeAt(i);
                else
                    list.removeAtUnordered(i);
                return true;
            }
            return false;
        }

        bool sameNameNoCase(const String8& a, const String8& b)
        {
            const uint32_t length = a.getLen();
            if (length == 0 || length != b.getLen())
                return false;
            const char* x = a.cStr();
            const char* y = b.cStr();
            for (uint32_t i = 0; i < length; ++i)
            {
                char cx = x[i];
                char cy = y[i];
                if (cx >= 'A' && cx <= 'Z')
                    cx = static_cast<char>(cx - 'A' + 'a');
                if (cy >= 'A' && cy <= 'Z')
                    cy = static_cast<char>(cy - 'A' + 'a');
                if (cx != cy)
                    return false;
            }
            return true;
        }

        template <class V>
        Pickable* findByName(const V& list, const String8& name)
        {
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                if (list[i] != nullptr && sameNameNoCase(list[i]->getUserFriendly(), name))
                    return list[i];
            }
            return nullptr;
        }
    }

    Scene::Scene()
    {
        setObjectType(eScene);
    }

    Scene::~Scene()
    {
        // A scene deleted without onDestroy: its objects' snapshots must not outlive them.
        ActorsManager* manager = actorsManager();
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            if (manager != nullptr && m_actors[i] != nullptr)
                manager->unregisterActor(m_actors[i]);
            delete m_actors[i];
            m_actors[i] = nullptr;
        }
        for (uint32_t i = 0; i < m_frises.size(); ++i)
        {
            if (manager != nullptr && m_frises[i] != nullptr)
                manager->unregisterFrise(m_frises[i]);
            delete m_frises[i];
            m_frises[i] = nullptr;
        }
        for (uint32_t i = 0; i < m_metaFriezes.size(); ++i)
        {
            delete m_metaFriezes[i];
            m_metaFriezes[i] = nullptr;
        }
        // The id server freed the slot already: the base must not free it again.
        if (m_flags & kRefReleased)
            invalidateRef();
    }

    void* Scene::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, MemoryId::ID_WORLD);
    }

    void Scene::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Scene::operator delete(void* block) noexcept { Memory::free(block); }

    void Scene::setUniqueName(const String8& name)
    {
        m_uniqueName = name;
        m_uniqueName.toLower();
    }

    // ---------------------------------------------------------------- objects in and out

    void Scene::registerPickable(Pickable* object)
    {
        // Listing an object twice would delete it twice.
        if (object == nullptr || contains(m_pickables, object))
            return;
        ActorsManager* manager = actorsManager();
        switch (object->getObjectType())
        {
        case eFrise:
            if (Frise* frise = object->DynamicCast<Frise>(Frise::GetClassCRCStatic()))
            {
                if (!contains(m_frises, frise))
                    m_frises.push_back(frise);
                if (manager != nullptr)
                    manager->registerFrise(object);
            }
            break;
        case eMetaFrieze:
            if (MetaFrieze* meta = object->DynamicCast<MetaFrieze>(MetaFrieze::GetClassCRCStatic()))
            {
                if (!contains(m_metaFriezes, meta))
                    m_metaFriezes.push_back(meta);
            }
            break;
        case eActor:
            if (Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic()))
            {
                if (SubSceneActor* subSceneActor = asSubSceneActor(object))
                {
                    if (!contains(m_subSceneActors, subSceneActor))
                        m_subSceneActors.push_back(subSceneActor);
                }
                else if (manager != nullptr)
                    manager->registerActor(object);
                if (!contains(m_actors, actor))
                    m_actors.push_back(actor);
            }
            break;
        default:
            break;
        }

        object->setPendingUnregister(false);
        m_pickables.push_back(object);
        object->setScene(this);

        if (isOnLoaded() && !object->isOnLoadedDone())
            object->onLoaded(1);
        if (isFinalizedLoad() && !object->isOnFinalizeLoadedDone())
            object->onFinalizeLoad(false);
        if (m_world != nullptr)
        {
            if (m_world->isAlwaysActiveContents())
                WorldUpdate::setPickableAlwaysActive(object, true);
            if (isFinalizedLoad() && m_world->isActive())
                object->onSceneActive();
        }
    }

    void Scene::unregisterPickable(Pickable* object)
    {
        if (object == nullptr)
            return;
        removeFrom(m_pickables, object, true);
        removeFrom(m_subSceneActors, object, false);
        removeFrom(m_actors, object, true);
        removeFrom(m_frises, object, false);
        removeFrom(m_metaFriezes, object, false);
        for (uint32_t q = 0; q < kPendingQueueCount; ++q)
        {
            for (uint32_t i = 0; i < m_pending[q].size(); ++i)
            {
                if (m_pending[q][i].object == object)
                {
                    // A flush walking the queues by index would skip the entry behind an
                    // erased one: it is cleared instead, and the flush drops it.
                    if (m_walkingPending)
                        m_pending[q][i].object = nullptr;
                    else
                        m_pending[q].eraseKeepOrder(i);
                    object->setPendingUnregister(false);
                    break;
                }
            }
        }
        if (object->getScene() == this)
            object->setScene(nullptr);
    }

    void Scene::unregisterPickable(Pickable* object, bool destroy)
    {
        if (object == nullptr)
            return;
        uint32_t queue;
        switch (object->getObjectType())
        {
        case eFrise: queue = kPendingFrises; break;
        case eMetaFrieze: queue = kPendingMetaFriezes; break;
        case eActor: queue = kPendingActors; break;
        default: return;
        }
        PendingList& pending = m_pending[queue];
        if (object->isPendingUnregister())
        {
            for (uint32_t i = 0; i < pending.size(); ++i)
            {
                if (pending[i].object == object)
                {
                    pending[i].destroy = pending[i].destroy || destroy;
                    return;
                }
            }
            // Pending in another scene's queue: it joins this one as well.
        }
        if (ActorsManager* manager = actorsManager())
        {
            if (queue == kPendingActors && asSubSceneActor(object) == nullptr)
            {
                if (manager->isActorRegistered(object))
                    manager->unregisterActor(object);
            }
            else if (queue == kPendingFrises && manager->isFriseRegistered(object))
                manager->unregisterFrise(object);
        }
        object->setPendingUnregister(true);
        pending.push_back({object, destroy});
    }

    bool Scene::hasPendingUnregister() const
    {
        for (uint32_t q = 0; q < kPendingQueueCount; ++q)
        {
            if (!m_pending[q].empty())
                return true;
        }
        return false;
    }

    void Scene::flushPendingUnregister(bool recursive, bool deferDeletion)
    {
        if (hasPendingUnregister())
            processPendingUnregister(deferDeletion);
        if (!recursive)
            return;
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            Scene* subScene = m_subSceneActors[i] != nullptr ? m_subSceneActors[i]->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this)
                subScene->flushPendingUnregister(true, deferDeletion);
        }
    }

    void Scene::processPendingUnregister(bool deferDeletion)
    {
        vector<Pickable*> toDelete;
        toDelete.reserve(256);
        while (hasPendingUnregister())
        {
            toDelete.clear();
            const bool wasWalking = m_walkingPending;
            m_walkingPending = true;
            for (uint32_t q = 0; q < kPendingQueueCount; ++q)
            {
                // Indexed and re-read each step: a callback may queue more into this queue.
                PendingList& pending = m_pending[q];
                for (uint32_t i = 0; i < pending.size(); ++i)
                {
                    const PendingUnregister entry = pending[i];
                    Pickable* object = entry.object;
                    if (object == nullptr)
                        continue; // taken out at once meanwhile
                    // The object's own bit: during stepped deactivation the scene's flag is
                    // already down while its objects are still registered.
                    if (object->getScene() == this && object->getIsSceneActive())
                        object->onSceneInactive();
                    bool listed = false;
                    switch (q)
                    {
                    case kPendingFrises: listed = removeFrom(m_frises, object, false); break;
                    case kPendingMetaFriezes: listed = removeFrom(m_metaFriezes, object, false); break;
                    default:
                        listed = removeFrom(m_actors, object, true);
                        if (listed)
                            removeFrom(m_subSceneActors, object, false);
                        break;
                    }
                    // No longer ours (it may be gone already): dropped from the queue only.
                    if (!listed)
                        continue;
                    if (entry.destroy)
                        toDelete.push_back(object);
                    else
                    {
                        // Out of the scene, no longer pending anything: it may join another.
                        object->setPendingUnregister(false);
                        object->setScene(nullptr);
                    }
                    removeFrom(m_pickables, object, true);
                }
                pending.clear();
            }
            m_walkingPending = wasWalking;
            // Objects queued from here on (a deleted actor's children) wait for the next batch.
            for (uint32_t i = 0; i < toDelete.size(); ++i)
            {
                Pickable* object = toDelete[i];
                if (deferDeletion)
                {
                    if (WorldManager* worldManager = WorldManager::getptr())
                    {
                        worldManager->deletePickable(object);
                        continue;
                    }
                }
                object->setScene(nullptr);
                if (object->isOnFinalizeLoadedDone())
                    object->unloadResources(false);
                if (object->isOnLoadedDone())
                    object->onDestroy(false);
                delete object;
            }
        }
    }

    Pickable* Scene::getObjectByUserFriendly(const String8& name) const
    {
        if (!m_pickables.empty())
            return findByName(m_pickables, name);
        if (Pickable* actor = findByName(m_actors, name))
            return actor;
        return findByName(m_frises, name);
    }

    // ---------------------------------------------------------------- lifecycle

    void Scene::skipObject(Pickable* object)
    {
        object->setSkipped(true);
        SubSceneActor* holder = asSubSceneActor(object);
        Scene* subScene = holder != nullptr ? holder->getSubScene() : nullptr;
        if (subScene == nullptr)
            return;
        for (uint32_t i = 0; i < subScene->m_actors.size(); ++i)
        {
            if (subScene->m_actors[i] != nullptr)
                subScene->m_actors[i]->setSkipped(true);
        }
        for (uint32_t i = 0; i < subScene->m_frises.size(); ++i)
        {
            if (subScene->m_frises[i] != nullptr)
                subScene->m_frises[i]->setSkipped(true);
        }
    }

    void Scene::onLoaded()
    {
        if (isOnLoaded())
            return;
        const uint32_t deviceSpeed = runningDeviceSpeed();
        ActorsManager* manager = actorsManager();
        // Objects registered before the load are listed already; a freshly read scene has none,
        // so the usual load pays nothing for the test.
        const bool hadPickables = !m_pickables.empty();

        for (uint32_t i = 0; i < m_frises.size();)
        {
            Frise* frise = m_frises[i];
            if (frise == nullptr)
            {
                m_frises.removeAtUnordered(i);
                continue;
            }
            if (keptOnDevice(frise, deviceSpeed))
            {
                if (manager != nullptr)
                    manager->registerFrise(frise);
                if (!hadPickables || !contains(m_pickables, frise))
                    m_pickables.push_back(frise);
            }
            else
                frise->setSkipped(true);
            ++i;
        }
        for (uint32_t i = 0; i < m_actors.size();)
        {
            Actor* actor = m_actors[i];
            if (actor == nullptr)
            {
                m_actors.removeAtUnordered(i);
                continue;
            }
            if (keptOnDevice(actor, deviceSpeed))
            {
                if (!hadPickables || !contains(m_pickables, actor))
                    m_pickables.push_back(actor);
                if (SubSceneActor* subSceneActor = asSubSceneActor(actor))
                {
                    if (!contains(m_subSceneActors, subSceneActor))
                        m_subSceneActors.push_back(subSceneActor);
                }
            }
            else
                skipObject(actor);
            ++i;
        }

        // Indexed: an object's load may register more objects into this scene.
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            Pickable* object = m_pickables[i];
            object->prepareForLoad();
            object->setScene(this);
            object->onLoaded(1);
        }
        if (manager != nullptr)
        {
            for (uint32_t i = 0; i < m_actors.size(); ++i)
            {
                if (asSubSceneActor(m_actors[i]) == nullptr)
                    manager->registerActor(m_actors[i]);
            }
        }
        flushPendingUnregister(false, false);
        setFlag(kLoaded, true);
    }

    void Scene::onFinalizeLoad()
    {
        if (isFinalizedLoad())
            return;
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->onFinalizeLoad(false);
        setFlag(kFinalized, true);
    }

    void Scene::releaseRefOnce()
    {
        if (m_flags & kRefReleased)
            return;
        unregisterRef();
        setFlag(kRefReleased, true);
    }

    void Scene::resetFinalizedLoad()
    {
        setFlag(kFinalized, false);
        releaseRefOnce();
    }

    void Scene::unloadResources()
    {
        flushPendingUnregister(false, true);
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->unloadResources(false);
        flushPendingUnregister(false, true);
        releaseRefOnce();
    }

    void Scene::onSceneActive()
    {
        setFlag(kActive, true);
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->onSceneActive();
    }

    void Scene::onSceneInactive()
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
            m_pickables[i]->onSceneInactive();
        setFlag(kActive, false);
    }

    void Scene::deactivateObjects()
    {
        if (!isActive())
            return;
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            Scene* subScene = m_subSceneActors[i] != nullptr ? m_subSceneActors[i]->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this)
                subScene->deactivateObjects();
        }
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i]->isActive())
                m_pickables[i]->onBecomeInactive();
        }
    }

    void Scene::clearContents()
    {
        flushPendingUnregister(false, false);
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            unregisterPickable(m_actors[i], true);
            m_actors[i]->releaseLoading();
        }
        for (uint32_t i = 0; i < m_frises.size(); ++i)
        {
            unregisterPickable(m_frises[i], true);
            m_frises[i]->releaseLoading();
        }
        for (uint32_t i = 0; i < m_metaFriezes.size(); ++i)
        {
            unregisterPickable(m_metaFriezes[i], true);
            m_metaFriezes[i]->releaseLoading();
        }
        flushPendingUnregister(false, false);
        setFlag(kLoaded, false);
        setFlag(kFinalized, false);
    }

    void Scene::onDestroy()
    {
        clearContents();
        if (m_world != nullptr)
        {
            if (WorldManager* worldManager = WorldManager::getptr())
                worldManager->notifySceneDestroyed(this);
            m_world->removeScene(this);
        }
        if (!m_path.isEmpty() && (m_flags & kMustUnregisterBundle))
        {
            if (FileManager* fileManager = FileManager::getptr())
            {
                const Path bundle = fileManager->getBundlePathForFile(m_path);
                if (!bundle.isEmpty())
                    fileManager->unregisterBundle(bundle);
            }
        }
    }

    void Scene::destroyNonSerializableActors()
    {
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            Scene* subScene = m_subSceneActors[i] != nullptr ? m_subSceneActors[i]->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this && subScene->getSubSceneActorHolder() == m_subSceneActors[i])
                subScene->destroyNonSerializableActors();
        }
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            if (!m_actors[i]->isSerializable())
                m_actors[i]->requestDestruction();
        }
        processPendingUnregister(true);
    }

    void Scene::refreshActorSnapshots()
    {
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            if (asSubSceneActor(m_actors[i]) == nullptr)
                m_actors[i]->reregisterInActorsManager();
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            Scene* subScene = m_subSceneActors[i] != nullptr ? m_subSceneActors[i]->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this)
                subScene->refreshActorSnapshots();
        }
    }

    bool Scene::isPhysicalReady() const
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            const Pickable* object = m_pickables[i];
            if (!object->isDestructionRequested() && !object->isPhysicalReady())
                return false;
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            const SubSceneActor* holder = m_subSceneActors[i];
            if (holder == nullptr || holder->isDestructionRequested())
                continue;
            const Scene* subScene = holder->getSubScene();
            if (subScene != nullptr && subScene != this && !subScene->isPhysicalReady())
                return false;
        }
        return true;
    }

    float Scene::getSubSceneDepth() const
    {
        return m_holder != nullptr ? m_holder->getDepth() : 0.0f;
    }

    // ---------------------------------------------------------------- collectors

    void Scene::collectActorsAndFriezes(vector<Actor*>& actors, vector<Frise*>& frises, bool serializableOnly) const
    {
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            Actor* actor = m_actors[i];
            if (actor->isDestructionRequested() || (serializableOnly && !actor->isSerializable()))
                continue;
            actors.push_back(actor);
        }
        for (uint32_t i = 0; i < m_frises.size(); ++i)
        {
            if (!m_frises[i]->isDestructionRequested())
                frises.push_back(m_frises[i]);
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            const SubSceneActor* holder = m_subSceneActors[i];
            if (holder == nullptr || holder->isDestructionRequested())
                continue;
            const Scene* subScene = holder->getSubScene();
            if (subScene != nullptr && subScene != this)
                subScene->collectActorsAndFriezes(actors, frises, serializableOnly);
        }
    }

    void Scene::collectPickables(vector<Pickable*>& out, bool serializableOnly) const
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (!serializableOnly || m_pickables[i]->isSerializable())
                out.push_back(m_pickables[i]);
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            const Scene* subScene = m_subSceneActors[i] != nullptr ? m_subSceneActors[i]->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this)
                subScene->collectPickables(out, serializableOnly);
        }
    }

    void Scene::collectWorldSerializablePickables(vector<Pickable*>& out) const
    {
        if (m_world == nullptr)
            return;
        for (uint32_t s = 0; s < m_world->getSceneCount(); ++s)
        {
            const Scene* scene = m_world->getSceneAt(s);
            if (scene == nullptr)
                continue;
            const SubSceneActor* holder = scene->getSubSceneActorHolder();
            if (holder != nullptr && holder->isDestructionRequested())
                continue;
            for (uint32_t i = 0; i < scene->m_pickables.size(); ++i)
            {
                Pickable* object = scene->m_pickables[i];
                if (object->isSerializable() && !object->isDestructionRequested())
                    out.push_back(object);
            }
        }
    }

    void Scene::collectFriezes(vector<Frise*>& out) const
    {
        for (uint32_t i = 0; i < m_frises.size(); ++i)
            out.push_back(m_frises[i]);
    }

    void Scene::collectFriezesRecursive(vector<Frise*>& out) const
    {
        collectFriezes(out);
        for (uint32_t i = 0; i < m_actors.size(); ++i)
        {
            SubSceneActor* holder = asSubSceneActor(m_actors[i]);
            const Scene* subScene = holder != nullptr ? holder->getSubScene() : nullptr;
            if (subScene != nullptr && subScene != this)
                subScene->collectFriezesRecursive(out);
        }
    }

    // ---------------------------------------------------------------- serialization

    void Scene::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        const bool savePass = (flags & CSerializerObject::kFlagSave) != 0;
        if (savePass)
            onPreSave();
        if (serializer->isFlagged(flags, CSerializerObject::kFlagSave))
            serializer->serializeU32(nullptr, m_storedValueWritten);
        if (serializer->isFlagged(flags, CSerializerObject::kFlagLoad))
        {
            serializer->serializeU32(nullptr, m_storedValueRead);
            m_storedValueWritten = m_storedValueRead;
        }
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
            serializer->Serialize(nullptr, m_dependencies, flags);
        serializer->Serialize(nullptr, m_frises, flags);
        serializer->Serialize(nullptr, m_metaFriezes, flags);
        serializer->Serialize(nullptr, m_actors, baseObjectFactory(), flags);
        serializer->Serialize(nullptr, m_friezeConnections, flags);
        serializer->SerializeObject(nullptr, m_sceneConfigs, flags);
        if (savePass)
            onPostSave();
    }

    void Scene::onPreSave()
    {
        for (uint32_t i = 0; i < m_actors.size();)
        {
            Actor* actor = m_actors[i];
            if (actor != nullptr && (actor->getTemplatePath().isEmpty() || !actor->isSerializable() ||
                                     actor->isDestructionRequested()))
            {
                m_setAsideActors.push_back(actor);
                m_actors.removeAtUnordered(i); // the slot now holds another actor: look again
                continue;
            }
            ++i;
        }
        for (uint32_t i = 0; i < m_frises.size();)
        {
            Frise* frise = m_frises[i];
            // Friezes have no template: only the serializable and destruction tests apply.
            if (frise != nullptr && (!frise->isSerializable() || frise->isDestructionRequested()))
            {
                m_setAsideFrises.push_back(frise);
                m_frises.removeAtUnordered(i);
                continue;
            }
            ++i;
        }
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            const Vec2d scale = m_pickables[i]->getLocalInitialScale();
            m_pickables[i]->setLocalInitialScale(Vec2d(std::fabs(scale.x()), std::fabs(scale.y())));
        }
    }

    void Scene::onPostSave()
    {
        for (uint32_t i = 0; i < m_setAsideFrises.size(); ++i)
            m_frises.push_back(m_setAsideFrises[i]);
        for (uint32_t i = 0; i < m_setAsideActors.size(); ++i)
            m_actors.push_back(m_setAsideActors[i]);
        m_setAsideFrises.clear();
        m_setAsideActors.clear();
    }
}
