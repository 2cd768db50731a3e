#pragma once

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    class PhysShape;

    /// One shape moving from start to end during a query.
    struct PhysSweepInfo
    {
        const PhysShape* shape = nullptr; // not owned
        Vec2d start;
        Vec2d end;
        float angle = 0.0f; // radians, the same at both ends
        AABB box;           // the whole sweep
    };
}
