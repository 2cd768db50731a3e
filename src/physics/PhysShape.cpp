#include "physics/PhysShape.h"

#include "core/math/AABB.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapePolyline.h"
#include "physics/PolyLine.h"

namespace TYG
{
    // Out of line so the class's virtual table has one home.
    PhysShape::~PhysShape() = default;

    void PhysShape::calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float /*angle*/) const
    {
        out = AABB(start);
        out.grow(end);
    }

    void PhysShapeCircle::calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float /*angle*/) const
    {
        // A circle looks the same at every angle.
        out = AABB(start);
        out.grow(end);
        out.setMin(out.getMin() - Vec2d(m_radius, m_radius));
        out.setMax(out.getMax() + Vec2d(m_radius, m_radius));
    }

    void PhysShapePolyline::calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const
    {
        out = AABB(start);
        out.grow(end);
        if (m_polyline == nullptr)
            return;
        for (uint32_t i = 0; i < m_polyline->getPosCount(); ++i)
        {
            const Vec2d local = m_polyline->getPosAt(i).Rotate(angle);
            out.grow(start + local);
            out.grow(end + local);
        }
    }
}
