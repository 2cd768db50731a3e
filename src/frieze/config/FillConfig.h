#pragma once

#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Fill settings of a frieze configuration.
    struct FillConfig
    {
        float smoothFactor = FLT_MAX; // FLT_MAX: the outline is not smoothed
        float fillOffset = 0.5f;      // height fraction where the outline meets the edges
        Angle angle;
        Vec2d scale = Vec2d(2.0f, 2.0f); // one repetition of the fill texture
        StringID textureId;              // invalid: no fill texture
        float zOffset = 0.0f;
        bool isSmooth = false;     // derived from smoothFactor
        int32_t textureIndex = -1; // derived: the texture configuration whose id is textureId

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
