#include "render/FrustumDesc.h"

#include "world/AABB3d.h"

namespace TYG
{
    bool FrustumDesc::isInFrustum(const Vec3d& min, const Vec3d& max) const
    {
        for (const Plane& plane : m_planes)
        {
            // The corner deepest inside this plane: if even it is outside, so is the box.
            const Vec3d& n = plane.m_normal;
            const Vec3d corner(n.x() >= 0.0f ? min.x() : max.x(), n.y() >= 0.0f ? min.y() : max.y(),
                               n.z() >= 0.0f ? min.z() : max.z());
            if (corner.dot(n) > plane.m_distance)
                return false;
        }
        return true;
    }

    bool FrustumDesc::isInFrustum(const AABB3d& box) const { return isInFrustum(box.getMin(), box.getMax()); }

    void FrustumDesc::enlarge(float value)
    {
        for (uint32_t i = 0; i < 4; ++i)
            m_planes[i].m_distance += value;
    }
}
