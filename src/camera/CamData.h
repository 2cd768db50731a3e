#pragma once

#include "core/math/Vec3d.h"

namespace TYG
{
    /// A camera controller manager's camera values, copied by value. Least form: the place and
    /// the framing values.
    struct CamData
    {
        Vec3d pos;
        Vec3d lookAt;
        Vec3d up;
        float fov = 0.7853982f; // radians
        float distance = 0.0f;  // 0: frame from the field of view
    };
}
