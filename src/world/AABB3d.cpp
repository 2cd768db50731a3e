#include "world/AABB3d.h"

#include "core/math/AABB.h"

#include <cfloat>
#include <cmath>

namespace TYG
{
    namespace
    {
        bool hasNaN(const Vec3d& v) { return std::isnan(v.x()) || std::isnan(v.y()) || std::isnan(v.z()); }
    }

    bool AABB3d::isValid() const
    {
        return !hasNaN(m_min) && !hasNaN(m_max) && m_min.x() <= m_max.x() && m_min.y() <= m_max.y() &&
               m_min.z() <= m_max.z();
    }

    void AABB3d::invalidate()
    {
        m_min.set(FLT_MAX, FLT_MAX, FLT_MAX);
        m_max.set(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    }

    void AABB3d::grow(const Vec3d& p)
    {
        m_min.set(f32_Min(m_min.x(), p.x()), f32_Min(m_min.y(), p.y()), f32_Min(m_min.z(), p.z()));
        m_max.set(f32_Max(m_max.x(), p.x()), f32_Max(m_max.y(), p.y()), f32_Max(m_max.z(), p.z()));
    }

    void AABB3d::grow(const AABB3d& box)
    {
        const Vec3d& bMin = box.m_min;
        const Vec3d& bMax = box.m_max;
        m_min.set(f32_Min(m_min.x(), bMin.x()), f32_Min(m_min.y(), bMin.y()), f32_Min(m_min.z(), bMin.z()));
        m_max.set(f32_Max(m_max.x(), bMax.x()), f32_Max(m_max.y(), bMax.y()), f32_Max(m_max.z(), bMax.z()));
    }

    Vec3d AABB3d::getSize() const
    {
        const Vec3d d = m_max - m_min;
        return Vec3d(d.x() > 0.0f ? d.x() : 0.0f, d.y() > 0.0f ? d.y() : 0.0f, d.z() > 0.0f ? d.z() : 0.0f);
    }

    bool AABB3d::contains(const Vec3d& p) const
    {
        return m_min.x() <= p.x() && p.x() <= m_max.x() && m_min.y() <= p.y() && p.y() <= m_max.y() &&
               m_min.z() <= p.z() && p.z() <= m_max.z();
    }

    bool AABB3d::checkOverlap2d(const AABB& box) const
    {
        return !(m_min.x() > box.getMax().x() || m_min.y() > box.getMax().y() || m_max.x() < box.getMin().x() ||
                 m_max.y() < box.getMin().y());
    }
}
