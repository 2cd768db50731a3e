#include "ai/ActorSpawner.h"

#include "application/Singletons.h"
#include "core/serialize/BinaryClone.h"
#include "events/Event.h"
#include "world/Actor.h"
#include "world/ActorSpawnPoolManager.h"
#include "world/ActorsManager.h"
#include "world/Scene.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        Actor* resolveActor(const ActorRef& ref)
        {
            BaseObject* object = ref.getObject();
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        }

        // A pooled actor not placed yet is in no scene, so the request alone would never free it:
        // it goes to the deletion path as well.
        void destroyActor(Actor* actor)
        {
            actor->requestDestruction();
            if (actor->getScene() != nullptr)
                return;
            if (WorldManager* worlds = WorldManager::getptr())
                worlds->deletePickable(actor);
            else
                delete actor;
        }

        Scene* resolveScene(const ObjectRef& ref)
        {
            BaseObject* object = ref.getObject();
            return object != nullptr ? object->DynamicCast<Scene>(Scene::GetClassCRCStatic()) : nullptr;
        }
    }

    void ActorSpawner::Spawn::sendEvent(Event* event)
    {
        if (event == nullptr)
            return;
        IRTTIObject* created = event->CreateNewObject();
        Event* copy = created != nullptr ? created->DynamicCast<Event>(Event::GetClassCRCStatic()) : nullptr;
        if (copy == nullptr)
        {
            delete created;
            return;
        }
        BinaryClone<Event>(event, copy);
        if (!events.push_back(copy))
            delete copy;
    }

    void ActorSpawner::Spawn::deleteEvents()
    {
        for (Event* event : events)
            delete event;
        events.clear();
    }

    ActorSpawner::~ActorSpawner()
    {
        // Entries own their queued events; the actors belong to their scenes.
        for (Spawn& entry : m_spawns)
            entry.deleteEvents();
    }

    ActorSpawnPoolManager* ActorSpawner::getSpawnPoolManager() const
    {
        if (m_pools != nullptr)
            return m_pools;
        Singletons* singletons = Singletons::get();
        ActorsManager* actors = singletons != nullptr ? singletons->getActorsManager() : nullptr;
        return actors != nullptr ? actors->getSpawnPoolManager() : nullptr;
    }

    void ActorSpawner::init(const ObjectRef& owner, ResourceContainer* container, const Path& path,
                            uint32_t requestedCount, uint32_t poolMax)
    {
        m_owner = owner;
        m_path = path;
        if (ActorSpawnPoolManager* pools = getSpawnPoolManager())
            pools->registerPool(owner, container, path, requestedCount, poolMax);
    }

    void ActorSpawner::releaseSpawnedActors()
    {
        ++m_releaseCount;
        for (Spawn& entry : m_spawns)
        {
            Actor* actor = resolveActor(entry.actorRef);
            if (actor != nullptr && !actor->isDestructionRequested())
                destroyActor(actor);
            entry.deleteEvents();
        }
        m_spawns.clear();
    }

    void ActorSpawner::uninit()
    {
        releaseSpawnedActors();
        if (isRegistered())
        {
            if (ActorSpawnPoolManager* pools = getSpawnPoolManager())
                pools->unregisterPool(m_owner, m_path);
        }
        m_owner.invalidate();
        m_path = Path();
    }

    ActorSpawner::Spawn* ActorSpawner::addSpawn()
    {
        if (!m_spawns.push_back(Spawn()))
            return nullptr;
        Spawn& entry = m_spawns.back();
        ActorSpawnPoolManager* pools = getSpawnPoolManager();
        if (Actor* actor = pools != nullptr ? pools->getActor(m_path) : nullptr)
        {
            entry.actor = actor;
            entry.actorRef = ActorRef(actor->getRef());
        }
        return &entry;
    }

    ActorSpawner::Spawn* ActorSpawner::spawn(const Vec3d& pos, const float& angle, bool flip, Scene* scene)
    {
        Spawn* entry = addSpawn();
        if (entry == nullptr)
            return nullptr;
        entry->pos = pos;
        entry->angle = angle;
        entry->flip = flip;
        if (scene != nullptr)
            entry->sceneRef = scene->getRef();
        return entry;
    }

    void ActorSpawner::registerOnSpawneeReadyCB(OnSpawneeReady callback, void* userData)
    {
        m_onSpawneeReady = callback;
        m_onSpawneeReadyUserData = userData;
    }

    void ActorSpawner::update(Scene* scene)
    {
        for (SpawnList::iterator it = m_spawns.begin(); it != m_spawns.end();)
        {
            Actor* actor = resolveActor(it->actorRef);
            const uint32_t releases = m_releaseCount;
            const bool done = actor == nullptr || actor->isDestructionRequested() || finishSpawn(*it, scene);
            // A receiver or the callback released the list: the walk's position is gone with it.
            if (releases != m_releaseCount)
                return;
            if (done)
            {
                it->deleteEvents();
                it = m_spawns.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    bool ActorSpawner::finishSpawn(Spawn& entry, Scene* scene)
    {
        Actor* actor = resolveActor(entry.actorRef);
        if (actor == nullptr)
            return true;
        if (actor->isAsyncLoading())
            return false;
        Scene* target = scene != nullptr ? scene : resolveScene(entry.sceneRef);
        if (target == nullptr)
        {
            destroyActor(actor);
            return true;
        }

        const char* prefix = entry.name.cStr() != nullptr ? entry.name.cStr() : "";
        const char* own = actor->getUserFriendly().cStr() != nullptr ? actor->getUserFriendly().cStr() : "";
        String8 base;
        base.setTextFormat("%s_%s", prefix, own);
        String8 unique;
        actor->makeUniqueUserFriendly(unique, target, base);
        actor->setUserFriendly(unique);

        actor->setWorldInitialPos(entry.pos, false, target, !entry.pos3D);
        if (entry.pos3D)
            actor->setPos(entry.pos);
        else
            actor->set2DPos(Vec2d(entry.pos.x(), entry.pos.y()));
        actor->setWorldInitialRot(false, target, entry.angle);
        actor->setAngle(entry.angle);
        actor->setWorldInitialFlip(entry.flip, false, target);
        actor->setIsFlipped(entry.flip);

        if (!(entry.scale == Vec2d(0.0f, 0.0f)))
        {
            const Vec2d factor = Pickable::isWideScreen() ? actor->get19x9ScaleFactor() : Vec2d(1.0f, 1.0f);
            actor->setScale(Vec2d(entry.scale.x() * factor.x(), entry.scale.y() * factor.y()));
        }

        target->registerPickable(actor);
        if (entry.enableOnPlace)
            actor->enable();
        // Taken out of the entry first: a receiver may release the spawner's list.
        vector<Event*, MemoryId::ID_VECTOR> events;
        events.swap(entry.events);
        for (Event* event : events)
            actor->onEvent(event);
        for (Event* event : events)
            delete event;
        if (m_onSpawneeReady != nullptr)
            m_onSpawneeReady(m_onSpawneeReadyUserData, actor);
        return true;
    }
}
