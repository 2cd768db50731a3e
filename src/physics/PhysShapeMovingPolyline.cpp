#include "physics/PhysShapeMovingPolyline.h"

#include "core/math/AABB.h"

namespace TYG
{
    PhysShapeMovingPolyline::PhysShapeMovingPolyline(PolyLine* polyline) { setPolyline(polyline); }

    void PhysShapeMovingPolyline::calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const
    {
        PhysShapePolyline::calculateAABB(start, end, out, angle);
        for (uint32_t i = 0; i < m_previousPolyline.getPosCount(); ++i)
        {
            const Vec2d local = m_previousPolyline.getPosAt(i).Rotate(angle);
            out.grow(start + local);
            out.grow(end + local);
        }
    }

    void PhysShapeMovingPolyline::setPolyline(PolyLine* polyline)
    {
        PhysShapePolyline::setPolyline(polyline);
        setPreviousPolyline(polyline);
        m_moved = false;
    }

    void PhysShapeMovingPolyline::setPreviousPolyline(const PolyLine* previous)
    {
        if (previous != nullptr)
            m_previousPolyline.copyGeometry(*previous);
    }

    void PhysShapeMovingPolyline::checkMoved()
    {
        const PolyLine* polyline = getPolyline();
        if (polyline == nullptr)
            return;
        const uint32_t count = polyline->getPosCount();
        m_moved = count != m_previousPolyline.getPosCount();
        for (uint32_t i = 0; i < count && !m_moved; ++i)
            m_moved = polyline->getPosAt(i) != m_previousPolyline.getPosAt(i);
    }

    void PhysShapeMovingPolyline::syncPreviousPolyline()
    {
        if (!m_moved || getPolyline() == nullptr)
            return;
        m_previousPolyline.copyGeometry(*getPolyline());
        m_moved = false;
    }
}
