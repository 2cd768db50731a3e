#include "world/WorldUpdate.h"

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
}
