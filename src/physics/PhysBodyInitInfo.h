#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    /// What a creator gives the world for a new body.
    struct PhysBodyInitInfo
    {
        bool m_static = false;
        Vec2d m_pos;
        float m_angle = -1.0f;  // radians
        float m_weight = -1.0f; // kept for the owner; the world never reads it
        ObjectRef m_userData;
        uint32_t m_collisionGroup = 1;
    };
}
