#pragma once

#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    class AABB3d;

    /// A view volume bounded by five planes. A point p lies inside a plane when
    /// normal . p <= distance; planes 0 to 3 are the sides, plane 4 the near one.
    class FrustumDesc
    {
    public:
        static constexpr uint32_t kPlaneCount = 5;
        enum PlaneIndex : uint32_t
        {
            kLeft = 0,
            kRight = 1,
            kTop = 2,
            kBottom = 3,
            kNear = 4,
        };

        struct Plane
        {
            Vec3d m_normal;
            float m_distance = 0.0f;
        };

        FrustumDesc() = default;

        const Plane& getPlane(uint32_t index) const { return m_planes[index]; }
        void setPlane(uint32_t index, const Vec3d& normal, float distance)
        {
            m_planes[index].m_normal = normal;
            m_planes[index].m_distance = distance;
        }

        /// False only when the box lies wholly outside one plane; a box that meets or
        /// lies inside the volume (or that the planes cannot separate) answers true.
        bool isInFrustum(const Vec3d& min, const Vec3d& max) const;
        bool isInFrustum(const AABB3d& box) const;

        /// Both answers of isInFrustum for two frusta whose normals are the same (one the
        /// other enlarged; check with hasSameNormals): one corner and one product per plane
        /// serve both.
        static void isInBoth(const FrustumDesc& a, const FrustumDesc& b, const AABB3d& box, bool& inA, bool& inB);
        /// The same normals, bit for bit, plane by plane.
        bool hasSameNormals(const FrustumDesc& other) const;

        /// Pushes the side planes out by value (in at a negative value); the near plane stays.
        void enlarge(float value);

        /// The volume a camera at pos sees along dir: fovY the vertical field of view in radians,
        /// aspect width over height, planes in the order left, right, top, bottom, near. The far
        /// distance only shapes the side planes; there is no far plane.
        static FrustumDesc build(const Vec3d& pos, const Vec3d& dir, const Vec3d& up, float fovY, float aspect,
                                 float nearDist, float farDist);
        /// The plane through a, b and c whose normal is (b - a) x (c - a), unit length; a
        /// degenerate triangle gives a zero normal.
        void setPlaneFromPoints(uint32_t index, const Vec3d& a, const Vec3d& b, const Vec3d& c);

    private:
        Plane m_planes[kPlaneCount];
    };
}
