#pragma once

#include "physics/PhysShapePolyline.h"
#include "physics/PolyLine.h"

namespace TYG
{
    /// The shape of a polyline that moves with its owner. It keeps a copy of the polyline as it
    /// was at the last sync, so that queries can sweep the ground that moved within the frame.
    /// The owner syncs before it moves the points, then sets the moved flag.
    class PhysShapeMovingPolyline : public PhysShapePolyline
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PhysShapeMovingPolyline, PhysShapePolyline)

        PhysShapeMovingPolyline() = default;
        /// Takes a copy of the polyline's geometry; polyline must not be null.
        explicit PhysShapeMovingPolyline(PolyLine* polyline);

        void calculateAABB(const Vec2d& start, const Vec2d& end, AABB& out, float angle) const override;

        /// Stores the polyline, copies its geometry as the previous one and clears the moved flag.
        void setPolyline(PolyLine* polyline);

        /// Whether the polyline changed since the last sync.
        bool hasMoved() const { return m_moved; }
        void setMoved() { m_moved = true; }
        void setHasMoved(bool moved) { m_moved = moved; }
        /// Moved when the point counts differ or any point differs exactly from the copy.
        void checkMoved();
        /// When moved: the copy takes the polyline's geometry and the flag is cleared.
        void syncPreviousPolyline();

        /// The copy of the last sync; never null.
        const PolyLine* getPreviousPolyline() const { return &m_previousPolyline; }
        /// The copy takes previous's geometry (null leaves it as it is); the flag is unchanged.
        void setPreviousPolyline(const PolyLine* previous);

    private:
        PolyLine m_previousPolyline;
        bool m_moved = false;
    };
}
