#include "world/WorldManager.h"

#include "core/memory/Memory.h"
#include "world/Pickable.h"

namespace TYG
{
    void WorldManager::registerWorldUpdateElement(Pickable* object)
    {
        m_worldUpdate.createElement(object);
    }

    void WorldManager::unregisterWorldUpdateElement(Pickable* object)
    {
        m_worldUpdate.destroyElement(object);
    }

    void WorldManager::addWorld(World* world)
    {
        if (world != nullptr && m_worlds.find(world) < 0)
            m_worlds.push_back(world);
    }

    void WorldManager::removeWorld(World* world)
    {
        const int32_t index = m_worlds.find(world);
        if (index >= 0)
            m_worlds.eraseNoOrder(static_cast<uint32_t>(index));
    }

    void WorldManager::addToWorldUpdate(Pickable* object, bool throughHolder)
    {
        m_worldUpdate.registerElement(object, throughHolder);
    }

    void WorldManager::removeFromWorldUpdate(Pickable* object)
    {
        m_worldUpdate.unregisterElement(object);
    }

    void WorldManager::linkUpdateDependencies(Pickable* object)
    {
        m_worldUpdate.linkUpdateDependencies(object);
    }

    void WorldManager::unlinkUpdateDependencies(Pickable* object)
    {
        m_worldUpdate.unlinkUpdateDependencies(object);
    }

    void WorldManager::unlinkUpdateDependents(Pickable* object)
    {
        m_worldUpdate.unlinkUpdateDependents(object);
    }

    void WorldManager::notifyPickableSceneActive(Scene*, Pickable*) {}

    void WorldManager::notifyPickableSceneInactive(Scene*, Pickable*) {}

    void WorldManager::notifySceneDestroyed(Scene*) {}

    WorldManager::~WorldManager()
    {
        // Nothing loads any more: whatever still waits goes now.
        for (uint32_t i = 0; i < m_pendingDeletes.size(); ++i)
            m_pendingDeletes[i]->setAsyncLoading(false);
        deleteDeferredPickables();
    }

    void WorldManager::deletePickable(Pickable* object)
    {
        if (object == nullptr)
            return;
        for (uint32_t i = 0; i < m_pendingDeletes.size(); ++i)
            if (m_pendingDeletes[i] == object)
                return;
        m_pendingDeletes.push_back(object);
    }

    bool WorldManager::isPickablePendingDelete(const Pickable* object) const
    {
        for (uint32_t i = 0; i < m_pendingDeletes.size(); ++i)
            if (m_pendingDeletes[i] == object)
                return true;
        return false;
    }

    void WorldManager::deleteDeferredPickables()
    {
        // Taken out first: a destroyed object may hand further objects over.
        vector<Pickable*> ready;
        for (uint32_t i = 0; i < m_pendingDeletes.size();)
        {
            if (m_pendingDeletes[i]->isAsyncLoading())
            {
                ++i;
                continue;
            }
            ready.push_back(m_pendingDeletes[i]);
            m_pendingDeletes.removeAt(i);
        }
        for (uint32_t i = 0; i < ready.size(); ++i)
        {
            Pickable* object = ready[i];
            object->setScene(nullptr);
            if (object->isOnFinalizeLoadedDone())
                object->unloadResources(false);
            if (object->isOnLoadedDone())
                object->onDestroy(false);
            delete object;
        }
    }
}
