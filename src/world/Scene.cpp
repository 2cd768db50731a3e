#include "world/Scene.h"

#include "core/memory/Memory.h"
#include "world/Pickable.h"
#include "world/SubSceneActor.h"

namespace TYG
{
    Scene::Scene()
    {
        setObjectType(eScene);
    }

    // The registered objects are not owned here and may be gone already.
    Scene::~Scene() = default;

    void* Scene::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, MemoryId::ID_WORLD);
    }

    void Scene::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Scene::operator delete(void* block) noexcept { Memory::free(block); }

    void Scene::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        BaseObject::SerializeImpl(serializer, flags);
    }

    void Scene::registerPickable(Pickable* object)
    {
        if (object == nullptr)
            return;
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i] == object)
                return;
        }
        m_pickables.push_back(object);
        if (SubSceneActor* subSceneActor = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
            m_subSceneActors.push_back(subSceneActor);
        object->setScene(this);
    }

    void Scene::unregisterPickable(Pickable* object)
    {
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i] != object)
                continue;
            m_pickables.erase(m_pickables.begin() + i);
            break;
        }
        for (uint32_t i = 0; i < m_subSceneActors.size(); ++i)
        {
            if (static_cast<Pickable*>(m_subSceneActors[i]) != object)
                continue;
            m_subSceneActors.erase(m_subSceneActors.begin() + i);
            break;
        }
        if (object != nullptr && object->getScene() == this)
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
        vector<PendingUnregister>& pending = m_pendingUnregister[queue];
        for (uint32_t i = 0; i < pending.size(); ++i)
        {
            if (pending[i].object == object)
            {
                pending[i].destroy = pending[i].destroy || destroy;
                return;
            }
        }
        object->setPendingUnregister(true);
        pending.push_back({object, destroy});
    }

    bool Scene::hasPendingUnregister() const
    {
        for (uint32_t q = 0; q < kPendingQueueCount; ++q)
        {
            if (!m_pendingUnregister[q].empty())
                return true;
        }
        return false;
    }

    void Scene::flushPendingUnregister()
    {
        vector<Pickable*> toDelete;
        while (hasPendingUnregister())
        {
            toDelete.clear();
            for (uint32_t q = 0; q < kPendingQueueCount; ++q)
            {
                // Indexed: a removal callback may queue more objects into this same queue.
                vector<PendingUnregister>& pending = m_pendingUnregister[q];
                for (uint32_t i = 0; i < pending.size(); ++i)
                {
                    const PendingUnregister entry = pending[i];
                    Pickable* object = entry.object;
                    object->setPendingUnregister(false);
                    if (object->getScene() == this && m_isActive)
                        object->onSceneInactive();
                    bool listed = false;
                    for (uint32_t k = 0; k < m_pickables.size() && !listed; ++k)
                        listed = m_pickables[k] == object;
                    // Dropped when no longer ours: it may already be gone.
                    if (!listed)
                        continue;
                    unregisterPickable(object);
                    if (entry.destroy)
                        toDelete.push_back(object);
                }
                pending.clear();
            }
            for (uint32_t i = 0; i < toDelete.size(); ++i)
            {
                Pickable* object = toDelete[i];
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
        for (uint32_t i = 0; i < m_pickables.size(); ++i)
        {
            if (m_pickables[i]->getUserFriendly() == name)
                return m_pickables[i];
        }
        return nullptr;
    }
}
