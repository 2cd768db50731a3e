#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/List.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class ActorSpawnPoolManager;
    class Event;
    class ResourceContainer;
    class Scene;

    /// Takes actors of one template path from the spawn pool and places them in a scene once
    /// each has loaded. Held by value in the component that owns it; main thread only.
    /// The spawned actors belong to their scene, not to the spawner.
    class ActorSpawner
    {
    public:
        using OnSpawneeReady = void (*)(void* userData, Actor* actor);

        /// One requested actor and how to place it.
        struct Spawn
        {
            Spawn() = default;
            Spawn(const Spawn& other) = default;
            Spawn& operator=(const Spawn& other) = default;

            /// Queues a copy of the event, delivered once the actor is placed; nothing when the
            /// event's class cannot make a new object.
            void sendEvent(Event* event);
            void deleteEvents();

            ActorRef actorRef;
            Actor* actor = nullptr;      // as taken from the pool; actorRef says whether it still lives
            String8 name;                // prefix of the placed actor's name
            Vec3d pos;
            bool pos3D = false;          // false: x and y only, the actor keeps its depth
            float angle = 0.0f;          // radians
            bool flip = false;
            Vec2d scale;                 // zero keeps the actor's own scale
            bool enableOnPlace = false;
            ObjectRef sceneRef;          // used when update is given no scene
            vector<Event*, MemoryId::ID_VECTOR> events; // owned, see deleteEvents
        };
        using SpawnList = list<Spawn>;

        ActorSpawner() = default;
        ~ActorSpawner();
        ActorSpawner(const ActorSpawner&) = delete;
        ActorSpawner& operator=(const ActorSpawner&) = delete;

        /// Registers the owner with the spawn pool for the path. Callers pass 1 and 1 for the counts.
        void init(const ObjectRef& owner, ResourceContainer* container, const Path& path, uint32_t requestedCount,
                  uint32_t poolMax);
        /// Destroys every listed actor, unregisters from the pool and forgets owner and path.
        void uninit();
        bool isRegistered() const { return !m_path.isEmpty(); }

        /// A new entry with an actor from the pool; the entry comes back also without an actor.
        /// The pointer stays valid until the entry is placed or dropped.
        Spawn* addSpawn();
        Spawn* spawn(const Vec3d& pos, const float& angle, bool flip, Scene* scene);
        /// Places the entries whose actor has loaded; drops those whose actor is gone.
        void update(Scene* scene);
        bool hasSpawnedActors() const { return !m_spawns.empty(); }

        void registerOnSpawneeReadyCB(OnSpawneeReady callback, void* userData);
        void setCheckClearOnDestroy(bool check) { m_checkClearOnDestroy = check; }
        bool getCheckClearOnDestroy() const { return m_checkClearOnDestroy; }
        /// Asks every listed actor still alive to destroy itself, then empties the list.
        void releaseSpawnedActors();

        /// The pool the spawner uses: the actors manager's unless one is given (tests, tools).
        void setSpawnPoolManager(ActorSpawnPoolManager* pools) { m_pools = pools; }
        ActorSpawnPoolManager* getSpawnPoolManager() const;

        const ObjectRef& getOwner() const { return m_owner; }
        const Path& getPath() const { return m_path; }
        const SpawnList& getSpawns() const { return m_spawns; }

    private:
        /// True when the entry is done with: placed, or its actor destroyed for want of a scene.
        bool finishSpawn(Spawn& entry, Scene* scene);

        ObjectRef m_owner;
        Path m_path;
        SpawnList m_spawns; // most recent last
        OnSpawneeReady m_onSpawneeReady = nullptr;
        void* m_onSpawneeReadyUserData = nullptr;
        bool m_checkClearOnDestroy = false; // read by owners only
        ActorSpawnPoolManager* m_pools = nullptr; // not owned; null means the actors manager's
        uint32_t m_releaseCount = 0; // lets update notice a release made from inside it
    };
}
