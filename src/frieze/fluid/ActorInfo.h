#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"

namespace TYG
{
    /// One actor a fluid follows. Least form: the record alone; the fluid's actor handling
    /// comes with its own work.
    class ActorInfo
    {
    public:
        ObjectRef m_actor;
        Vec2d m_lastPos;             // influence position at the previous update
        float m_lastProximity = 0.0f;
        float m_weight = 0.0f;       // cushions
        float m_radius = 1.0f;
        float m_waterMultiplier = 1.0f; // factor of the actor's speed in its influence
        bool m_queryPosition = false;   // ask the actor for its influence position
    };
}
