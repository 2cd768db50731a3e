#pragma once

#include "core/math/Vec2d.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Collision settings of a frieze configuration.
    struct CollisionFrieze
    {
        bool build = false; // texture configurations may override it
        float offset = 0.5f; // fraction of the strip height
        Vec2d capPointA = Vec2d(FLT_MAX, FLT_MAX); // in strip heights along (x) and across (y); FLT_MAX: none
        Vec2d capPointB = Vec2d(FLT_MAX, FLT_MAX);
        bool reverseCollision = false;
        uint32_t runGrouping = 0;
        float mergeDistance = 0.075f;
        float smoothFactor = FLT_MAX; // FLT_MAX: no smoothing
        bool isSmooth = false;        // derived from smoothFactor

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
