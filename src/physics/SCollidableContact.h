#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    /// One collision contact found by a physics query.
    struct SCollidableContact
    {
        ObjectRef collidable;       // the touched collidable; its owner's handle while bodies have none
        ObjectRef collidableOwner;  // the object that owns it: the polyline for an edge contact
        Vec2d contactPoint;
        Vec2d normal;
        Vec2d testPosition;         // where the swept shape was at the contact
        int32_t edgeIndex = -1;     // polyline edge touched; -1 for none
        float t = -1.0f;            // fraction of the sweep; -1 before any contact
        float edgeFraction = -1.0f; // where along the touched edge, 0 at its start; -1 when none
    };
}
