#pragma once

#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    /// One crossing of a ray with a body of the physics world.
    struct SRayCastContact
    {
        ObjectRef m_collidableUserData; // the polyline's reference
        ObjectRef m_collidable;         // the body hit
        int32_t m_edgeIndex0 = -1;      // edge crossed; -1 when the body has no edges
        int32_t m_edgeIndex1 = -1;      // second edge when the ray passes through a shared end point
        float m_t0 = 0.0f;              // fraction of the ray at the crossing
        float m_t1 = 0.0f;
    };
}
