#pragma once

#include "physics/PhysShape.h"

namespace TYG
{
    class PolyLine;

    /// The shape of a polyline that moves with its owner. It keeps the polyline of the previous
    /// frame so that queries can interpolate within the frame.
    class PhysShapeMovingPolyline : public PhysShape
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PhysShapeMovingPolyline, PhysShape)

        PhysShapeMovingPolyline() = default;

        bool isValid() const override { return m_previous != nullptr; }

        /// Whether the polyline moved during the last frame.
        bool hasMoved() const { return m_hasMoved; }
        void setHasMoved(bool moved) { m_hasMoved = moved; }
        /// Not owned; the same points as the current polyline one frame earlier.
        PolyLine* getPreviousPolyline() const { return m_previous; }
        void setPreviousPolyline(PolyLine* previous) { m_previous = previous; }

    private:
        PolyLine* m_previous = nullptr;
        bool m_hasMoved = false;
    };
}
