#include "world/ActorSpawnPoolManager.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/preload/PreloadManager.h"
#include "files/resource/ResourceContainer.h"
#include "world/Actor.h"
#include "world/SpawnActorInfo.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kModelSnapshotFlags = 0x80; // the flags of an initial snapshot
        constexpr MemoryId::TYG_ALLOCATOR_IDS kArchiveMemoryId = MemoryId::ID_STIMS; // id 18

        void deleteArchive(ArchiveMemory*& archive)
        {
            delete archive;
            archive = nullptr;
        }
    }

    ActorSpawnPoolManager::~ActorSpawnPoolManager()
    {
        clear();
    }

    Actor* ActorSpawnPoolManager::spawn(SpawnActorInfo& info)
    {
        WorldManager* worlds = WorldManager::getptr();
        return worlds != nullptr ? worlds->spawnActor(info) : nullptr;
    }

    void ActorSpawnPoolManager::destroy(Actor* actor)
    {
        if (WorldManager* worlds = WorldManager::getptr())
            worlds->deletePickable(actor);
        else
            delete actor; // nothing else could ever delete it; pooled actors are in no scene
    }

    Actor* ActorSpawnPoolManager::resolve(const Held& held)
    {
        if (held.m_actor == nullptr)
            return nullptr;
        return held.m_ref.getObject() == static_cast<BaseObject*>(held.m_actor) ? held.m_actor : nullptr;
    }

    void ActorSpawnPoolManager::destroyHeld(Held& held)
    {
        if (Actor* actor = resolve(held))
            destroy(actor);
        held = Held();
    }

    ActorSpawnPoolManager::Pool* ActorSpawnPoolManager::findPoolMutable(const Path& path)
    {
        for (Pool& pool : m_pools)
        {
            if (pool.m_path == path)
                return &pool;
        }
        return nullptr;
    }

    const ActorSpawnPoolManager::Pool* ActorSpawnPoolManager::findPool(const Path& path) const
    {
        for (const Pool& pool : m_pools)
        {
            if (pool.m_path == path)
                return &pool;
        }
        return nullptr;
    }

    ActorSpawnPoolManager::Held ActorSpawnPoolManager::spawnPooledActor(const Path& path, const ArchiveMemory* archive)
    {
        SpawnActorInfo info;
        info.setDoInit(true);
        info.setParentResourceContainer(nullptr);
        info.setSceneRef(ObjectRef(0));
        if (archive != nullptr)
            info.setArchive(*archive);
        else
            info.setPath(path);
        Held held;
        held.m_actor = spawn(info);
        if (held.m_actor != nullptr)
            held.m_ref = held.m_actor->getRef();
        return held;
    }

    void ActorSpawnPoolManager::registerPool(const ObjectRef& owner, ResourceContainer* container, const Path& path,
                                             uint32_t count, uint32_t maximum)
    {
        if (path.isEmpty())
            return;

        Pool* pool = findPoolMutable(path);
        if (pool == nullptr)
        {
            if (!m_pools.push_back(Pool()))
                return;
            pool = &m_pools.back();
            pool->m_path = path;
            if (PreloadManager* preload = PreloadManager::getptr())
            {
                const ArchiveMemory* preloaded = preload->getLogicData(path);
                if (preloaded != nullptr && preloaded->getSize() >= 1)
                    pool->m_archive = new (kArchiveMemoryId) ArchiveMemory(*preloaded);
            }
            const Held model = spawnPooledActor(path, pool->m_archive);
            // The spawn may have reached code that registered pools of its own.
            pool = findPoolMutable(path);
            if (pool == nullptr)
                return;
            pool->m_model = model;
        }

        Request request;
        if (pool->m_maximum < maximum)
            pool->m_maximum = maximum;
        // The pool's count never exceeds its maximum, which only grows: the subtraction is safe,
        // but guard it anyway so a broken invariant cannot wrap.
        const uint32_t room = pool->m_maximum > pool->m_count ? pool->m_maximum - pool->m_count : 0u;
        if (count > room)
            count = room;
        request.m_count = count;
        request.m_owner = owner;
        request.m_resourceContainer = container;
        if (!pool->m_requests.push_back(request))
            return;
        pool->m_count += count;
        pool->m_releaseTimer = 0.0f;

        if (container != nullptr && pool->m_ready)
        {
            if (Actor* model = resolve(pool->m_model))
                container->addChild(&model->getResourceContainer());
        }
        refill(path);
    }

    void ActorSpawnPoolManager::refill(Path path)
    {
        // Spawning and deleting may reach component code that registers or unregisters pools,
        // moving the list: the pool is found again after each step.
        for (;;)
        {
            Pool* pool = findPoolMutable(path);
            if (pool == nullptr || !pool->m_ready)
                return;
            if (pool->m_actors.size() < pool->m_count)
            {
                const Held held = spawnPooledActor(pool->m_path, pool->m_archive);
                pool = findPoolMutable(path);
                // A spawn that yields nothing ends the filling: looping on it would never end.
                if (held.m_actor == nullptr)
                    return;
                if (pool == nullptr || !pool->m_actors.push_back(held))
                {
                    destroy(held.m_actor);
                    return;
                }
                continue;
            }
            if (pool->m_actors.size() > pool->m_count)
            {
                Held last = pool->m_actors.back();
                pool->m_actors.pop_back();
                destroyHeld(last);
                continue;
            }
            return;
        }
    }

    void ActorSpawnPoolManager::prepare(Pool& pool)
    {
        if (pool.m_ready)
            return;
        Actor* model = resolve(pool.m_model);
        if (model != nullptr && model->isAsyncLoading())
            return;

        // A pool whose model could not be spawned (or is gone) still becomes ready, spawning its
        // copies from the path, so nobody waits on it for ever.
        pool.m_ready = true;
        if (pool.m_archive == nullptr && model != nullptr)
        {
            ArchiveMemory* archive = new (kArchiveMemoryId) ArchiveMemory(false);
            if (archive != nullptr)
            {
                CSerializerObjectBinary serializer;
                serializer.Init(archive, false);
                model->Serialize(&serializer, kModelSnapshotFlags);
                archive->rewindForReading();
                // An archive that failed or holds nothing would spawn nothing: spawn from the path.
                if (serializer.hasError() || archive->getSize() == 0)
                    deleteArchive(archive);
            }
            pool.m_archive = archive;
        }
        if (model != nullptr)
        {
            for (Request& request : pool.m_requests)
            {
                if (request.m_resourceContainer != nullptr)
                    request.m_resourceContainer->addChild(&model->getResourceContainer());
            }
        }
        const Path path = pool.m_path; // the refill may move the list under `pool`
        refill(path);
    }

    void ActorSpawnPoolManager::unregisterPool(const ObjectRef& owner, const Path& path)
    {
        if (path.isEmpty())
            return;
        Pool* pool = findPoolMutable(path);
        if (pool == nullptr)
            return;

        for (uint32_t i = 0; i < pool->m_requests.size(); ++i)
        {
            Request& request = pool->m_requests[i];
            if (!(request.m_owner == owner))
                continue;
            pool->m_count = request.m_count < pool->m_count ? pool->m_count - request.m_count : 0u;
            if (pool->m_ready && request.m_resourceContainer != nullptr)
            {
                if (Actor* model = resolve(pool->m_model))
                    request.m_resourceContainer->removeChild(&model->getResourceContainer());
            }
            // Removed before the refill, whose deletions may come back here.
            pool->m_requests.removeAtUnordered(i);
            refill(path);
            pool = findPoolMutable(path);
            break;
        }
        if (pool != nullptr && pool->m_requests.empty())
            pool->m_releaseTimer = kReleaseDelay;
    }

    Actor* ActorSpawnPoolManager::getActor(const Path& path)
    {
        if (path.isEmpty())
            return nullptr;
        Pool* pool = findPoolMutable(path);
        if (pool == nullptr)
            return nullptr;

        Actor* taken = nullptr;
        // Actors deleted behind the pool's back are dropped on the way to a live one.
        while (taken == nullptr && !pool->m_actors.empty())
        {
            taken = resolve(pool->m_actors[0]);
            pool->m_actors.removeAt(0);
        }
        if (taken == nullptr)
            taken = spawnPooledActor(pool->m_path, pool->m_archive).m_actor;
        refill(path);
        return taken;
    }

    void ActorSpawnPoolManager::releasePoolAt(uint32_t index)
    {
        // Out of the list first: the deletions may reach code that calls back into this manager.
        Pool pool = m_pools[index];
        m_pools.removeAtUnordered(index);
        destroyHeld(pool.m_model);
        for (Held& held : pool.m_actors)
            destroyHeld(held);
        deleteArchive(pool.m_archive);
    }

    void ActorSpawnPoolManager::update(float dt)
    {
        uint32_t index = 0;
        while (index < m_pools.size())
        {
            Pool& pool = m_pools[index];
            if (!pool.m_requests.empty())
            {
                prepare(pool);
                ++index;
                continue;
            }
            pool.m_releaseTimer -= dt;
            if (pool.m_releaseTimer > 0.0f)
            {
                ++index;
                continue;
            }
            releasePoolAt(index);
        }
    }

    bool ActorSpawnPoolManager::isPoolReady(const Path& path) const
    {
        const Pool* pool = findPool(path);
        return pool != nullptr && pool->m_ready;
    }

    bool ActorSpawnPoolManager::isAnyPoolLoading() const
    {
        for (const Pool& pool : m_pools)
        {
            if (!pool.m_ready)
                return true;
        }
        return false;
    }

    uint32_t ActorSpawnPoolManager::countRequests() const
    {
        uint32_t total = 0;
        for (const Pool& pool : m_pools)
            total += static_cast<uint32_t>(pool.m_requests.size());
        return total;
    }

    void ActorSpawnPoolManager::clear()
    {
        // Deleting a model can make its components unregister requests from other pools: free
        // the models of unrequested pools until the request total stops changing.
        uint32_t total = countRequests();
        uint32_t stablePasses = 0;
        while (total != 0 && stablePasses < 2)
        {
            for (uint32_t i = 0; i < m_pools.size(); ++i)
            {
                if (m_pools[i].m_requests.empty() && m_pools[i].m_model.m_actor != nullptr)
                    destroyHeld(m_pools[i].m_model);
            }
            const uint32_t newTotal = countRequests();
            if (newTotal == total)
                ++stablePasses;
            else
            {
                total = newTotal;
                stablePasses = 0;
            }
        }

        // Take the list first: deletions below may reach code that calls back into this manager.
        vector<Pool> pools;
        pools.swap(m_pools);
        for (Pool& pool : pools)
        {
            pool.m_requests.clear();
            destroyHeld(pool.m_model);
            // Still-pooled actors belong to nobody else: delete them rather than leak them.
            for (Held& held : pool.m_actors)
                destroyHeld(held);
            pool.m_actors.clear();
            deleteArchive(pool.m_archive);
        }
    }
}
