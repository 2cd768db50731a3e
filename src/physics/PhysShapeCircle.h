#pragma once

#include "physics/PhysShape.h"

namespace TYG
{
    /// A circle around the shape's position.
    class PhysShapeCircle : public PhysShape
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PhysShapeCircle, PhysShape)

        PhysShapeCircle() = default;
        explicit PhysShapeCircle(float radius) : m_radius(radius) {}

        bool isValid() const override { return m_radius > 0.0f; }
        void calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const override;

        float getRadius() const { return m_radius; }
        void setRadius(float radius) { m_radius = radius; }

    private:
        float m_radius = 0.0f;
    };
}
