#pragma once

#include "physics/PhysShape.h"

namespace TYG
{
    class PolyLine;

    /// A polyline as a collision shape; its points are in the shape's local space.
    class PhysShapePolyline : public PhysShape
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PhysShapePolyline, PhysShape)

        PhysShapePolyline() = default;
        explicit PhysShapePolyline(PolyLine* polyline) : m_polyline(polyline) {}

        bool isValid() const override { return m_polyline != nullptr; }
        void calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const override;

        /// Not owned.
        PolyLine* getPolyline() const { return m_polyline; }
        void setPolyline(PolyLine* polyline) { m_polyline = polyline; }

    private:
        PolyLine* m_polyline = nullptr;
    };
}
