#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/memory/MemoryId.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "game_management/SceneConfigs.h"
#include "world/BaseObject.h"
#include "world/FriezeConnectionResult.h"
#include "world/Fwd.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// The objects of one cooked scene file: actors (sub-scene actors included), friezes and
    /// meta-friezes, in per-type lists and in one pickable list in registration order. Owns
    /// every object of its type lists. Removal is always queued and done in batches, so code
    /// walking a list is never disturbed by an object that removes itself.
    class Scene : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Scene, BaseObject)

    public:
        using FriseList = vector<Frise*>;
        using ActorList = vector<Actor*>;
        using MetaFriezeList = vector<MetaFrieze*>;
        using PickableList = vector<Pickable*>;
        using SubSceneActorList = vector<SubSceneActor*>;
        using DependencyList = vector<Path>;
        using FriezeConnectionList = vector<FriezeConnectionResult>;

        struct PendingUnregister
        {
            Pickable* object;
            bool destroy;
        };
        using PendingList = SafeArray<PendingUnregister, 8, MemoryId::ID_SAFE_ARRAY>;

        enum StateFlags : uint8_t
        {
            kLoaded = 0x01,
            kActive = 0x02,
            kFinalized = 0x04,
            kRefReleased = 0x08,
            kMustUnregisterBundle = 0x10,
        };

        Scene();
        Scene(const Scene&) = delete;
        Scene& operator=(const Scene&) = delete;
        /// Deletes every actor, then frieze, then meta-frieze still listed.
        ~Scene() override;

        // Scenes always come from the world's pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;

        /// Load pass 0x40, save pass 0x80 (which sets unsaved objects aside around the fields).
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        // ---- Accessors
        const ActorList& getActors() const { return m_actors; }
        const FriseList& getFrises() const { return m_frises; }
        const MetaFriezeList& getMetaFriezes() const { return m_metaFriezes; }
        const PickableList& getPickableList() const { return m_pickables; }
        /// The sub-scene actors among the registered or kept actors.
        const SubSceneActorList& getSubSceneActors() const { return m_subSceneActors; }
        /// The sub-scene actor whose sub-scene this is; null for a world's top scene.
        SubSceneActor* getSubSceneActorHolder() const { return m_holder; }
        void setSubSceneActorHolder(SubSceneActor* holder) { m_holder = holder; }
        World* getWorld() const { return m_world; }
        void setWorld(World* world) { m_world = world; }
        const Path& getPath() const { return m_path; }
        void setPath(const Path& path) { m_path = path; }
        const String8& getUniqueName() const { return m_uniqueName; }
        /// Stored lower-cased (A to Z only).
        void setUniqueName(const String8& name);
        bool isOnLoaded() const { return (m_flags & kLoaded) != 0; }
        bool isFinalizedLoad() const { return (m_flags & kFinalized) != 0; }
        bool isActive() const { return (m_flags & kActive) != 0; }
        /// The flag only, as markActive / markInactive.
        void setActive(bool active) { setFlag(kActive, active); }
        void setMustUnregisterBundle(bool on) { setFlag(kMustUnregisterBundle, on); }
        bool getMustUnregisterBundle() const { return (m_flags & kMustUnregisterBundle) != 0; }
        DependencyList& getDependenciesRef() { return m_dependencies; }
        FriezeConnectionList& getFriezeConnections() { return m_friezeConnections; }
        SceneConfigs& getSceneConfigs() { return m_sceneConfigs; }
        /// The value carried unchanged from a load pass to the next save pass.
        uint32_t getStoredValue() const { return m_storedValueWritten; }
        void setStoredValue(uint32_t value) { m_storedValueWritten = value; }

        // ---- Objects in and out
        /// Adds the object at once (an object already listed is left alone) and brings it to
        /// the scene's stage: loaded, finalized, active.
        void registerPickable(Pickable* object);
        /// Takes the object out of every list at once, without the queues; nothing is deleted
        /// and the object is no longer owned.
        void unregisterPickable(Pickable* object);
        /// Queues a frieze, meta-frieze or actor for removal at the next flush; other types are
        /// ignored. A queued object only has its destroy flag widened (old or new).
        void unregisterPickable(Pickable* object, bool destroy);
        /// Processes the queues until empty; recursive also flushes the sub-scenes. With
        /// deferDeletion, objects queued with destroy go to the world manager.
        void flushPendingUnregister(bool recursive = false, bool deferDeletion = false);
        bool hasPendingUnregister() const;
        /// The first listed object whose non-empty user-friendly name matches, ignoring case.
        Pickable* getObjectByUserFriendly(const String8& name) const;

        // ---- Lifecycle
        /// Device-speed filter, pickable list, per-object load; nothing when already loaded.
        void onLoaded();
        void onFinalizeLoad();
        void setFinalizedLoad(bool finalized) { setFlag(kFinalized, finalized); }
        void markFinalizedLoad() { setFlag(kFinalized, true); }
        /// Clears the finalized flag and releases the scene's handle (once).
        void resetFinalizedLoad();
        void unloadResources();
        void onSceneActive();
        void markActive() { setFlag(kActive, true); }
        void onSceneInactive();
        void markInactive() { setFlag(kActive, false); }
        /// Deactivates active objects, sub-scenes first; only while the scene is active.
        void deactivateObjects();
        /// Deletes every object; the scene is no longer loaded nor finalized.
        void clearContents();
        /// Clears the contents and leaves the world; the caller deletes the scene.
        void onDestroy();
        void destroyNonSerializableActors();
        void refreshActorSnapshots();
        bool isPhysicalReady() const;
        /// The holder's depth; 0 without a holder.
        float getSubSceneDepth() const;

        // ---- Collectors: each appends to the caller's vector.
        void collectActorsAndFriezes(vector<Actor*>& actors, vector<Frise*>& frises, bool serializableOnly) const;
        void collectPickables(vector<Pickable*>& out, bool serializableOnly) const;
        void collectWorldSerializablePickables(vector<Pickable*>& out) const;
        void collectFriezes(vector<Frise*>& out) const;
        void collectFriezesRecursive(vector<Frise*>& out) const;

    private:
        enum PendingQueue : uint32_t
        {
            kPendingFrises,
            kPendingMetaFriezes,
            kPendingActors,
            kPendingQueueCount
        };

        void setFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
        void processPendingUnregister(bool deferDeletion);
        void skipObject(Pickable* object);
        void releaseRefOnce();
        void onPreSave();
        void onPostSave();

        FriseList m_frises;                 // owned
        ActorList m_actors;                 // owned
        MetaFriezeList m_metaFriezes;       // owned
        PickableList m_pickables;           // points into the lists above
        String8 m_uniqueName;
        Path m_path;
        PendingList m_pending[kPendingQueueCount]; // processed in this order
        SubSceneActorList m_subSceneActors;
        uint8_t m_flags = 0;
        bool m_walkingPending = false; // while processPendingUnregister walks the queues
        World* m_world = nullptr;
        SceneConfigs m_sceneConfigs;
        SubSceneActor* m_holder = nullptr;
        FriseList m_setAsideFrises;         // only during a save pass
        ActorList m_setAsideActors;         // only during a save pass
        uint32_t m_storedValueRead = 0;
        uint32_t m_storedValueWritten = 0;
        DependencyList m_dependencies;
        FriezeConnectionList m_friezeConnections;
    };
}
