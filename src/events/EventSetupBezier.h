#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

namespace TYG
{
    /// The four control points from which a Bezier AI action rebuilds its cubic curve.
    class EventSetupBezier : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetupBezier, Event)

        EventSetupBezier() = default;

        const Vec3d& getP0() const { return m_p0; }
        const Vec3d& getP1() const { return m_p1; }
        const Vec3d& getP2() const { return m_p2; }
        const Vec3d& getP3() const { return m_p3; }
        void setPoints(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3)
        {
            m_p0 = p0;
            m_p1 = p1;
            m_p2 = p2;
            m_p3 = p3;
        }

    private:
        Vec3d m_p0;
        Vec3d m_p1;
        Vec3d m_p2;
        Vec3d m_p3;
    };
}
