#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/object/ObjectRef.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "world/Fwd.h"
#include "world/WorldLogicLoader.h"
#include "world/WorldUpdate.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class ActorRef;
    class FrustumDesc;
    class Interface_WorldEventsListener;

    /// Owns the worlds: creates them, has their scenes read on the loader thread, finishes them
    /// on the main thread, runs the world side of each frame, and deletes worlds and placed
    /// objects without ever deleting one the loader is still filling.
    class WorldManager : public TemplateSingleton<WorldManager>, public WorldLogicLoaderClient
    {
    public:
        /// A spawned object whose load has not been finished yet.
        struct PendingPickableSpawn
        {
            Pickable* m_pickable = nullptr;
            ObjectRef m_worldRef; // the world of its target scene; invalid when it has none
        };

        WorldManager();
        WorldManager(const WorldManager&) = delete;
        WorldManager& operator=(const WorldManager&) = delete;
        /// The worlds and the loader must be gone before (destroyAllWorlds).
        ~WorldManager() override;

        // Worlds.
        /// Never null; the world is placed from the info and its load is requested.
        World* createWorld(LoadWorldInfo& info);
        bool loadWorld(LoadWorldInfo& info);
        void deleteWorld(World* world);
        /// Second half of deleteWorld, once the world's scene is no longer being read.
        void destroyWorld(World* world);
        /// The root scene, among the worlds' root scenes, whose path text equals `lowerPath`
        /// (lower-cased); null when none. Safe from any thread.
        Scene* findRootSceneByPath(const String8& lowerPath) const;
        uint32_t getWorldCount() const { return m_worlds.size(); }
        World* getWorldAt(uint32_t index) const { return index < m_worlds.size() ? m_worlds[index] : nullptr; }
        /// Main thread: the first actor, walking the worlds, their scenes and each scene's pickable
        /// list in order, whose identity id is `identityId`; null when none.
        Actor* findActorByIdentity(uint32_t identityId) const;
        /// Loader thread: an actor reference read by identity while data loads. The live worlds
        /// are the main thread's, so the look-up waits for the finishing of the load that read it;
        /// the reference must stay where it is until then. No match leaves it as it was.
        void deferActorRefById(ActorRef* ref, uint32_t identityId);
        /// True on a registered engine thread other than the main one (the loader's).
        static bool isOffMainThread();
        /// Appends a world made elsewhere (once); it is not owned here.
        void addWorld(World* world);
        /// Unordered: the last world moves into the freed index.
        void removeWorld(World* world);
        WorldUpdate& getWorldUpdate() { return m_worldUpdate; }
        bool isLoading();
        bool isFrustumReady(const FrustumDesc& frustum, uint32_t viewMask);

        // Frame, main thread.
        void update(float dt);
        void draw();
        void afterDraw();
        void prepareViews();
        void requestTemplateFlush();

        // Loader.
        void initLoader();
        void stopLoader(bool immediate);
        void destroyAllWorlds();
        void shutdownWorlds();
        WorldLogicLoader* getLoader() const { return m_loader; }
        /// Main-thread record of this frame's requests; the loader thread reads only its
        /// has-requests flag.
        WorldLogicLoaderRequests& getPendingRequests() { return m_pendingRequests; }
        /// Loader thread: each appends under the mutex.
        void addLoadedWorld(World* world) override;
        void addSpawnedActor(const SpawnActorInfo& info) override;
        void addLoadedTemplate(TemplateLoadRequestBase* request) override;
        /// Loader thread: reads a spawned actor's data. True whenever the actor exists, so that
        /// it is handed back; when it could not be loaded (no data, an unknown kind of path,
        /// malformed data, a missing file or template) the info is marked failed and the
        /// finishing deletes it.
        bool loadSpawnedActor(SpawnActorInfo& info) override;
        /// Loader thread: the actor is read from the info's data archive (read pass).
        static bool loadActorFromArchive(Pickable* actor, SpawnActorInfo& info);
        /// Loader thread: the actor's template path becomes the info's path.
        static bool setActorTemplateFromPath(Pickable* actor, SpawnActorInfo& info);
        /// Loader thread: the actor is read from the instance file at the info's path; false
        /// when the file does not open.
        static bool loadActorInstanceFile(Pickable* actor, SpawnActorInfo& info);
        bool hasPendingRequests() const override { return m_pendingRequests.hasRequests(); }
        /// Passes of the shut-down's deletion drain so far; any thread.
        uint32_t getDrainPasses() const { return m_drainPasses.load(); }
        /// True while the shut-down waits for the loader to hand something back; any thread.
        bool isWaitingForLoader() const { return m_waitingForLoader.load(); }
        /// Loads are finished and their objects' hooks run with the mutex released.
        void finishAsyncLoads();
        /// Main thread: a spawned actor the loader handed back enters its scene. One whose load
        /// failed, or whose target scene has gone meanwhile, is deleted instead.
        void finishSpawn(const SpawnActorInfo& info);
        /// Hands the pending requests to the loader when there are any.
        void handOverRequests();
        void processPendingDeletions();
        void stepUnloadingWorlds();
        /// Spawned objects not finished yet, for the spawning code.
        vector<PendingPickableSpawn>& getPendingSpawns() { return m_pendingSpawns; }

        // Spawning, main thread.
        /// The actor exists at once, placed, loading and in no scene; it enters its scene when
        /// the loader has read it (before the return when the info is not asynchronous). Null
        /// when the info has neither a path nor data, and for a synchronous spawn whose load
        /// failed or whose scene is gone (that actor is being deleted). The info's start values
        /// and actor are rewritten.
        Actor* spawnActor(SpawnActorInfo& info);
        /// A holder for the scene at the info's scene path; the info's path becomes the alias
        /// "subsceneactor" (or "hiddensubsceneactor"). Null only for a failed synchronous spawn.
        SubSceneActor* createSubSceneActor(SpawnActorInfo& info, bool hidden);
        /// The second half of both: places the object, lists it as pending and requests its load.
        /// Returns false when a synchronous spawn failed (the object is then being deleted).
        bool setupSpawnedActor(Pickable* pickable, SpawnActorInfo& info);

        // Listeners (none added twice; removal is unordered).
        void addWorldEventsListener(Interface_WorldEventsListener* listener);
        void removeWorldEventsListener(Interface_WorldEventsListener* listener);
        void notifySceneDestroyed(Scene* scene);
        void notifyPickableSceneActive(Scene* scene, Pickable* object);
        void notifyPickableSceneInactive(Scene* scene, Pickable* object);

        // World-update forwards.
        /// Gives the object an element from the world update's pools; any thread.
        void registerWorldUpdateElement(Pickable* object);
        /// Returns the object's element to its pool and clears the object's pointer; any thread.
        /// The element must no longer be registered in the world update.
        void unregisterWorldUpdateElement(Pickable* object);
        /// The bool is "registered through a single-piece holder".
        void addToWorldUpdate(Pickable* object, bool throughHolder);
        void removeFromWorldUpdate(Pickable* object);
        void linkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependents(Pickable* object);

        // Deletion of placed objects.
        /// Deletes the object now, or once the loader has stopped filling it.
        void deletePickable(Pickable* object);
        /// Queues the object until its async-loading flag clears (once).
        void queuePickableDeletion(Pickable* object);
        /// Detaches the object on the main thread and hands it to the loader for deletion.
        void deletePickableNow(Pickable* object);
        /// True while the object waits for its deletion here or in the pending requests.
        bool isPickablePendingDelete(const Pickable* object) const;
        /// Deletes what may go now; without a running loader the final deletion runs here.
        void deleteDeferredPickables();

    private:
        void finishWorldLoad(World* world);
        /// The deferred references read by the load handed back as `owner`: looked up when
        /// `resolve`, else dropped (the objects holding them are going).
        void finishDeferredActorRefs(const ObjectRef& owner, bool resolve);
        /// Loader thread: the load itself; false when the actor could not be loaded.
        bool readSpawnedActor(Actor* actor, SpawnActorInfo& info);
        /// The finishing of a spawn that stays: naming, held scenes, scene registration.
        void enterSpawnedScene(Actor* actor, Scene* scene, const SpawnActorInfo& info);
        void processPendingPickableDeletions();
        void drainDeletions();
        /// Whether what the drain still holds can only move once the loader hands a load back.
        bool drainWaitsForLoader();
        // Without a loader nothing else would ever delete what was handed over.
        void deleteHandedOverWithoutLoader();

        SafeArray<World*, 8, MemoryId::ID_SAFE_ARRAY> m_worlds;
        SafeArray<Interface_WorldEventsListener*, 8, MemoryId::ID_SAFE_ARRAY> m_listeners;
        Mutex m_mutex; // guards the three hand-back lists only
        // Only the main thread changes the world list; it takes this around each change so the
        // loader thread can read the list (path resolution) under it.
        mutable Mutex m_worldListLock;
        WorldLogicLoaderRequests m_pendingRequests; // main thread, but for its has-requests flag
        vector<World*> m_loadedWorlds;
        vector<SpawnActorInfo> m_spawnedActors;
        vector<TemplateLoadRequestBase*> m_loadedTemplates;
        vector<Pickable*> m_pickablesToDelete;
        vector<World*> m_worldsToDelete;
        vector<World*> m_unloadingWorlds;
        vector<TemplateLoadRequestBase*> m_templatesToRelease;
        vector<PendingPickableSpawn> m_pendingSpawns;
        vector<SubSceneActor*> m_subSceneScratch;
        struct DeferredActorRef
        {
            ActorRef* ref;
            uint32_t identityId;
            ObjectRef owner; // the world or actor handed back with it; invalid while its load runs
        };
        vector<DeferredActorRef> m_deferredActorRefs; // under m_mutex
        WorldLogicLoader* m_loader = nullptr;
        WorldUpdate m_worldUpdate;
        ThreadEvent m_handedBack; // auto-reset; set by each hand-back, waited on by the drain
        std::atomic<uint32_t> m_drainPasses{0};
        std::atomic<bool> m_waitingForLoader{false};
    };
}
