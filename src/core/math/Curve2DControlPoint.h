#pragma once

#include "core/math/Fwd.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    /// One control point of a Curve2D: position and the Hermite tangents on either side.
    struct Curve2DControlPoint
    {
        /// Marks an out tangent that the data did not give; a template load replaces it by inTangent.
        static constexpr float kTangentNotSet = FLT_MAX;

        /// Object group: x, y, inTangent, outTangent as f32 fields. On a template load (flags
        /// 0x40, property 0x04 clear) an unset out tangent then takes the in tangent.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        float x = 0.0f;
        float y = 0.0f;
        float inTangent = 0.0f;
        float outTangent = kTangentNotSet;
    };

    static_assert(sizeof(Curve2DControlPoint) == 16, "four floats");
}
