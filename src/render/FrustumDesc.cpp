#include "render/FrustumDesc.h"

#include "world/AABB3d.h"

#include <bit>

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

    bool FrustumDesc::hasSameNormals(const FrustumDesc& other) const
    {
        for (uint32_t i = 0; i < kPlaneCount; ++i)
        {
            const Vec3d& n = m_planes[i].m_normal;
            const Vec3d& o = other.m_planes[i].m_normal;
            if (std::bit_cast<uint32_t>(n.x()) != std::bit_cast<uint32_t>(o.x()) ||
                std::bit_cast<uint32_t>(n.y()) != std::bit_cast<uint32_t>(o.y()) ||
                std::bit_cast<uint32_t>(n.z()) != std::bit_cast<uint32_t>(o.z()))
                return false;
        }
        return true;
    }

    void FrustumDesc::isInBoth(const FrustumDesc& a, const FrustumDesc& b, const AABB3d& box, bool& inA, bool& inB)
    {
        const Vec3d& min = box.getMin();
        const Vec3d& max = box.getMax();
        inA = true;
        inB = true;
        for (uint32_t i = 0; i < kPlaneCount; ++i)
        {
            // The same corner and product as isInFrustum, so the answers are bit for bit its own.
            const Vec3d& n = a.m_planes[i].m_normal;
            const Vec3d corner(n.x() >= 0.0f ? min.x() : max.x(), n.y() >= 0.0f ? min.y() : max.y(),
                               n.z() >= 0.0f ? min.z() : max.z());
            const float depth = corner.dot(n);
            if (depth > a.m_planes[i].m_distance)
                inA = false;
            if (depth > b.m_planes[i].m_distance)
                inB = false;
        }
    }

    void FrustumDesc::enlarge(float value)
    {
        for (uint32_t i = 0; i < 4; ++i)
            m_planes[i].m_distance += value;
    }
}
