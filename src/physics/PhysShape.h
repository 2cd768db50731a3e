#pragma once

#include "core/object/IRTTIObject.h"

namespace TYG
{
    class AABB;
    class Vec2d;
}

namespace TYG
{
    /// Base of the collision shapes (circle, polygon, box, polyline). A shape holds geometry
    /// in its own local space only; its owner creates it, usually through the game
    /// interface's shapes factory by class id, and deletes it.
    class PhysShape : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(PhysShape, IRTTIObject)

        PhysShape() = default;
        ~PhysShape() override;

        /// Whether the geometry can be used (a positive radius, enough points, a polyline).
        virtual bool isValid() const = 0;
        /// The box the shape covers moving from start to end at that angle (radians). A shape
        /// without extent covers only the segment.
        virtual void calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const;
    };
}
