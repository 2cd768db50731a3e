#include "world/WorldUpdate.h"

#include "world/Pickable.h"
#include "world/WorldManager.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    void WorldUpdate::refreshElement(WorldUpdateElement*) {}

    void WorldUpdate::attachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child)
    {
        if (child != nullptr)
            child->attachTo(parent);
    }

    void WorldUpdate::removeFromWorldUpdate(Pickable*) {}

    void WorldUpdate::setAlwaysActive(Pickable* object, bool alwaysActive)
    {
        WorldUpdateElement* element = object != nullptr ? object->getWorldUpdateElement() : nullptr;
        if (element != nullptr)
            element->setAlwaysActiveFlag(alwaysActive);
    }

    bool WorldUpdate::isAlwaysActive(const Pickable* object) const
    {
        const WorldUpdateElement* element = object != nullptr ? object->getWorldUpdateElement() : nullptr;
        return element != nullptr && element->isAlwaysActive();
    }

    void WorldUpdate::setPickableAlwaysActive(Pickable* object, bool alwaysActive)
    {
        if (object == nullptr || object->getIs2D())
            return;
        if (WorldManager* manager = WorldManager::getptr())
            manager->getWorldUpdate().setAlwaysActive(object, alwaysActive);
    }
}
