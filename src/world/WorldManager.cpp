#include "world/WorldManager.h"

#include "core/memory/Memory.h"
#include "world/Pickable.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    void WorldManager::registerWorldUpdateElement(Pickable* object)
    {
        if (object == nullptr || object->getWorldUpdateElement() != nullptr)
            return;
        object->setWorldUpdateElement(new (MemoryId::ID_WORLD) WorldUpdateElement(object));
    }

    void WorldManager::unregisterWorldUpdateElement(Pickable* object)
    {
        if (object == nullptr)
            return;
        delete object->getWorldUpdateElement();
        object->setWorldUpdateElement(nullptr);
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

    void WorldManager::addToWorldUpdate(Pickable*, bool) {}

    void WorldManager::linkUpdateDependencies(Pickable*) {}

    void WorldManager::unlinkUpdateDependencies(Pickable* object)
    {
        if (object != nullptr && object->getWorldUpdateElement() != nullptr)
            object->getWorldUpdateElement()->getUpdateDependencies().clear();
    }

    void WorldManager::notifyPickableSceneActive(Scene*, Pickable*) {}

    void WorldManager::notifyPickableSceneInactive(Scene*, Pickable*) {}
}
