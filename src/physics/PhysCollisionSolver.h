#pragma once

#include "core/containers/FixedArray.h"
#include "physics/SCollidableContact.h"

namespace TYG
{
    class PhysShape;
    class Vec2d;
    struct PhysSweepInfo;

    /// Sweeps pairs of shapes against each other. Circles meet circles and polylines; other
    /// pairs find nothing yet.
    class PhysCollisionSolver
    {
    public:
        static void calculateSweepInfo(const Vec2d& start, const Vec2d& end, const PhysShape* shape,
                                       PhysSweepInfo& out, float angle);
        /// Appends the first contact of a with b, t being the fraction of the sweep; the
        /// normal points from b towards a.
        static void collide(const PhysSweepInfo& a, const PhysSweepInfo& b, FixedArray<SCollidableContact, 31>& contacts);
    };
}
