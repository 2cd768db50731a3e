#pragma once

#include "world/Fwd.h"

namespace TYG
{
    /// Keeps the placed objects' elements in the spatial tree and runs their updates. Least
    /// form: the calls a pickable makes.
    class WorldUpdate
    {
    public:
        WorldUpdate() = default;
        WorldUpdate(const WorldUpdate&) = delete;
        WorldUpdate& operator=(const WorldUpdate&) = delete;

        /// The element's bounds moved while it waits inactive in its cell.
        void refreshElement(WorldUpdateElement* element);
        /// The child then updates right after the parent.
        void attachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child);
        void removeFromWorldUpdate(Pickable* object);
        /// For objects that are not 2D; nothing for an object without an element.
        void setAlwaysActive(Pickable* object, bool alwaysActive);
        bool isAlwaysActive(const Pickable* object) const;
        /// The form most callers use: nothing for a null or 2D object, else setAlwaysActive on
        /// the world manager's world update.
        static void setPickableAlwaysActive(Pickable* object, bool alwaysActive);
    };
}
