#pragma once

#include "core/containers/Map.h"
#include "core/object/ActorRef.h"
#include "core/object/ObjectRef.h"
#include "core/thread/Mutex.h"
#include "files/file/WatchDirectoryListener.h"
#include "world/ActorSpawnPoolManager.h"

namespace TYG
{
    class ArchiveMemory;
    class BaseObject;
    class Pickable;

    /// Keeps, per serializable actor, the state written when it joined a scene and its last
    /// checkpoint, and per frieze its checkpoint, as serialized archives. The objects write
    /// and read the archives themselves; this only stores and hands them out.
    class ActorsManager : public WatchDirectoryListener
    {
    public:
        struct ActorDataContainer
        {
            ArchiveMemory* m_initialArchive = nullptr;    // owned
            ArchiveMemory* m_checkpointArchive = nullptr; // owned

            /// Deletes both archives.
            void dispose();
            /// Deletes the checkpoint archive only.
            void clearCheckpointArchive();
        };

        struct FriseDataContainer
        {
            ArchiveMemory* m_archive = nullptr; // owned: the frieze's checkpoint

            void dispose();
        };

        using ActorDataMap = map<ActorRef, ActorDataContainer>;
        using FriseDataMap = map<ObjectRef, FriseDataContainer>;

        ActorsManager();
        ~ActorsManager() override;
        ActorsManager(const ActorsManager&) = delete;
        ActorsManager& operator=(const ActorsManager&) = delete;

        /// Serializable actors only, once: writes the initial snapshot (flags 0x80) and makes an
        /// empty checkpoint archive. A second registration keeps the first snapshot.
        void registerActor(Pickable* actor);
        /// Serializable actors only: drops the entry and its archives.
        void unregisterActor(Pickable* actor);
        bool isActorRegistered(Pickable* actor);
        /// Null when the actor has no entry. Valid until the entry is removed.
        ActorDataContainer* getActorDataContainer(Pickable* actor);

        /// Once per frieze: an empty checkpoint archive; nothing is written.
        void registerFrise(BaseObject* frise);
        void unregisterFrise(BaseObject* frise);
        bool isFriseRegistered(BaseObject* frise);
        FriseDataContainer* getFriseDataContainer(BaseObject* frise);

        /// Unlocked: callers walk the map while nothing registers.
        ActorDataMap::iterator getActorDataContainerMapStart() { return m_actorData.begin(); }
        ActorDataMap::iterator getActorDataContainerMapEnd() { return m_actorData.end(); }

        ActorSpawnPoolManager* getSpawnPoolManager() { return &m_spawnPoolManager; }

    private:
        ActorSpawnPoolManager m_spawnPoolManager;
        ActorDataMap m_actorData;
        FriseDataMap m_friseData;
        Mutex m_lock; // guards both maps
    };
}
