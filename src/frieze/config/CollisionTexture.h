#pragma once

#include "core/math/Vec2d.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Per-texture collision settings; the defaults take the frieze's values at load.
    struct CollisionTexture
    {
        uint32_t build = 0xFFFFFFFFu; // 0 or 1 once loaded
        float offset = FLT_MAX;
        Vec2d capPointA = Vec2d(FLT_MAX, FLT_MAX); // each component in 0..1 once loaded when set
        Vec2d capPointB = Vec2d(FLT_MAX, FLT_MAX);
        bool capAFlipped = false; // derived for zone textures
        bool capBFlipped = false;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
