#include "world/ActorsManager.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/thread/Mutex.h"
#include "world/BaseObject.h"
#include "world/Pickable.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInitialSnapshotFlags = 0x80;
        constexpr int kActorCheckpointReserve = 128;
        constexpr int kFriseCheckpointReserve = 28;

        // A fresh archive in write mode; null when the allocation failed.
        ArchiveMemory* newArchive(MemoryId::TYG_ALLOCATOR_IDS id, int reserveBytes)
        {
            ArchiveMemory* archive = new (id) ArchiveMemory(false);
            if (archive != nullptr && reserveBytes > 0)
                archive->reserve(reserveBytes);
            return archive;
        }

        void deleteArchive(ArchiveMemory*& archive)
        {
            delete archive;
            archive = nullptr;
        }
    }

    void ActorsManager::ActorDataContainer::dispose()
    {
        deleteArchive(m_initialArchive);
        deleteArchive(m_checkpointArchive);
    }

    void ActorsManager::ActorDataContainer::clearCheckpointArchive()
    {
        deleteArchive(m_checkpointArchive);
    }

    void ActorsManager::FriseDataContainer::dispose()
    {
        deleteArchive(m_archive);
    }

    ActorsManager::ActorsManager()
    {
        m_lock.init();
    }

    ActorsManager::~ActorsManager()
    {
        for (ActorDataMap::iterator it = m_actorData.begin(); it != m_actorData.end(); ++it)
            it->second.dispose();
        for (FriseDataMap::iterator it = m_friseData.begin(); it != m_friseData.end(); ++it)
            it->second.dispose();
        m_lock.destroy();
    }

    void ActorsManager::registerActor(Pickable* actor)
    {
        csAutoLock guard(m_lock);
        if (actor == nullptr || !actor->isSerializable())
            return;
        const ActorRef ref(actor->getRef());
        if (m_actorData.find(ref) != m_actorData.end())
            return;

        ActorDataContainer container;
        container.m_initialArchive = newArchive(MemoryId::ID_GAME_MANAGER, 0);
        if (container.m_initialArchive != nullptr)
        {
            // Attached without ownership: the archive outlives the serializer in the container.
            CSerializerObjectBinary serializer;
            serializer.Init(container.m_initialArchive, false);
            actor->Serialize(&serializer, kInitialSnapshotFlags);
        }
        if (container.m_checkpointArchive == nullptr)
            container.m_checkpointArchive = newArchive(MemoryId::ID_ACTOR_OBJECTS, kActorCheckpointReserve);

        // When no node can be had the archives would belong to nobody: give them back.
        if (m_actorData.insert(ActorDataMap::value_type(ref, container)).first == m_actorData.end())
            container.dispose();
    }

    void ActorsManager::unregisterActor(Pickable* actor)
    {
        csAutoLock guard(m_lock);
        if (actor == nullptr || !actor->isSerializable())
            return;
        ActorDataMap::iterator it = m_actorData.find(ActorRef(actor->getRef()));
        if (it == m_actorData.end())
            return;
        it->second.dispose();
        m_actorData.erase(it);
    }

    bool ActorsManager::isActorRegistered(Pickable* actor)
    {
        csAutoLock guard(m_lock);
        return actor != nullptr && m_actorData.find(ActorRef(actor->getRef())) != m_actorData.end();
    }

    ActorsManager::ActorDataContainer* ActorsManager::getActorDataContainer(Pickable* actor)
    {
        csAutoLock guard(m_lock);
        if (actor == nullptr)
            return nullptr;
        ActorDataMap::iterator it = m_actorData.find(ActorRef(actor->getRef()));
        return it != m_actorData.end() ? &it->second : nullptr;
    }

    void ActorsManager::registerFrise(BaseObject* frise)
    {
        csAutoLock guard(m_lock);
        if (frise == nullptr)
            return;
        const ObjectRef ref = frise->getRef();
        if (m_friseData.find(ref) != m_friseData.end())
            return;
        FriseDataContainer container;
        container.m_archive = newArchive(MemoryId::ID_ACTOR_OBJECTS, kFriseCheckpointReserve);
        if (m_friseData.insert(FriseDataMap::value_type(ref, container)).first == m_friseData.end())
            container.dispose();
    }

    void ActorsManager::unregisterFrise(BaseObject* frise)
    {
        csAutoLock guard(m_lock);
        if (frise == nullptr)
            return;
        FriseDataMap::iterator it = m_friseData.find(frise->getRef());
        if (it == m_friseData.end())
            return;
        it->second.dispose();
        m_friseData.erase(it);
    }

    bool ActorsManager::isFriseRegistered(BaseObject* frise)
    {
        csAutoLock guard(m_lock);
        return frise != nullptr && m_friseData.find(frise->getRef()) != m_friseData.end();
    }

    ActorsManager::FriseDataContainer* ActorsManager::getFriseDataContainer(BaseObject* frise)
    {
        csAutoLock guard(m_lock);
        if (frise == nullptr)
            return nullptr;
        FriseDataMap::iterator it = m_friseData.find(frise->getRef());
        return it != m_friseData.end() ? &it->second : nullptr;
    }
}
