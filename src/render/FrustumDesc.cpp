#include "render/FrustumDesc.h"

#include "world/AABB3d.h"

#include <bit>
#include <cmath>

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

    void FrustumDesc::setPlaneFromPoints(uint32_t index, const Vec3d& a, const Vec3d& b, const Vec3d& c)
    {
        Vec3d normal = (b - a) ^ (c - a);
        normal.normalize();
        setPlane(index, normal, normal.dot(a));
    }

    FrustumDesc FrustumDesc::build(const Vec3d& pos, const Vec3d& dir, const Vec3d& up, float fovY, float aspect,
                                   float nearDist, float farDist)
    {
        Vec3d right = dir ^ up;
        right.normalize();
        // The corners' up axis is the one given, as the camera hands it over (not made square to dir).
        const float tanHalf = std::tan(fovY * 0.5f);
        const float nearH = nearDist * tanHalf;
        const float nearW = nearH * aspect;
        const float farH = farDist * tanHalf;
        const float farW = farH * aspect;
        const Vec3d nearCentre = pos + dir * nearDist;
        const Vec3d farCentre = pos + dir * farDist;
        const Vec3d ntl = nearCentre + up * nearH - right * nearW;
        const Vec3d ntr = nearCentre + up * nearH + right * nearW;
        const Vec3d nbl = nearCentre - up * nearH - right * nearW;
        const Vec3d ftl = farCentre + up * farH - right * farW;
        const Vec3d ftr = farCentre + up * farH + right * farW;
        const Vec3d fbl = farCentre - up * farH - right * farW;
        const Vec3d fbr = farCentre - up * farH + right * farW;

        FrustumDesc frustum;
        frustum.setPlaneFromPoints(kLeft, ntl, ftl, fbl);
        frustum.setPlaneFromPoints(kRight, ntr, fbr, ftr);
        frustum.setPlaneFromPoints(kTop, ntl, ftr, ftl);
        frustum.setPlaneFromPoints(kBottom, nbl, fbl, fbr);
        frustum.setPlaneFromPoints(kNear, ntl, nbl, ntr);
        return frustum;
    }
}
