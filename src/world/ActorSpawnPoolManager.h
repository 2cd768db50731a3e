#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "files/path/Path.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class ResourceContainer;
    class SpawnActorInfo;

    /// Keeps actors of a template path spawned in advance: the first actor of a path (the model)
    /// is serialized once it has loaded and the pooled copies are spawned from that archive.
    /// Main thread only; the list has no lock.
    class ActorSpawnPoolManager
    {
    public:
        /// A pointer the pool holds, with the handle that tells whether the object still lives:
        /// pooled actors and models may be deleted behind the pool's back (a world shut-down).
        struct Held
        {
            Actor* m_actor = nullptr;
            ObjectRef m_ref;
        };

        /// One registration of an owner on a pool.
        struct Request
        {
            uint32_t m_count = 0;                          // what it added to the pool's count, after clipping
            ObjectRef m_owner;                             // the key for unregistering
            ResourceContainer* m_resourceContainer = nullptr; // not owned, may be null
        };

        struct Pool
        {
            uint32_t m_maximum = 0; // only grows: the largest maximum any request passed
            uint32_t m_count = 0;   // pooled actors kept ready: the sum of the requests' counts
            vector<Held> m_actors;       // oldest first
            vector<Request> m_requests;
            Held m_model;                // never handed out
            ArchiveMemory* m_archive = nullptr; // owned; what pooled actors are spawned from
            Path m_path;
            bool m_ready = false;        // the model has loaded and the archive exists
            float m_releaseTimer = 0.0f; // seconds; counts down while the pool has no request
        };

        /// Seconds a pool without requests is kept before it is released.
        static constexpr float kReleaseDelay = 2.0f;

        ActorSpawnPoolManager() = default;
        ActorSpawnPoolManager(const ActorSpawnPoolManager&) = delete;
        ActorSpawnPoolManager& operator=(const ActorSpawnPoolManager&) = delete;
        /// Derived managers must call clear() in their own destructor (the hooks are gone here).
        virtual ~ActorSpawnPoolManager();

        /// Adds the owner's request for `count` actors of the path (clipped to the pool's maximum).
        void registerPool(const ObjectRef& owner, ResourceContainer* container, const Path& path, uint32_t count,
                          uint32_t maximum);
        void unregisterPool(const ObjectRef& owner, const Path& path);
        /// The oldest pooled actor, or a fresh one; a replacement is spawned at once. Null for an
        /// empty path or a path without a pool. The actor belongs to the caller from then on.
        Actor* getActor(const Path& path);
        /// Prepares pools with requests and releases those whose timer ran out.
        void update(float dt);
        bool isPoolReady(const Path& path) const;
        bool isAnyPoolLoading() const;
        /// Releases every pool: models and still-pooled actors are handed to the deletion path.
        void clear();

        uint32_t getPoolCount() const { return static_cast<uint32_t>(m_pools.size()); }
        /// Null when the path has no pool.
        const Pool* findPool(const Path& path) const;

    protected:
        /// The spawn path: the world manager's spawnActor. Overridable for tests.
        virtual Actor* spawn(SpawnActorInfo& info);
        /// The deletion path: the world manager's deletePickable. Overridable for tests.
        virtual void destroy(Actor* actor);

    private:
        Pool* findPoolMutable(const Path& path);
        Held spawnPooledActor(const Path& path, const ArchiveMemory* archive);
        /// The held actor when its handle still resolves to it, else null.
        static Actor* resolve(const Held& held);
        void destroyHeld(Held& held);
        /// By value: the key must outlive moves of the list it may point into.
        void refill(Path path);
        void prepare(Pool& pool);
        void releasePoolAt(uint32_t index);
        uint32_t countRequests() const;

        vector<Pool> m_pools; // searched linearly; unordered
    };
}
