#pragma once

#include "core/math/Vec3d.h"

namespace TYG
{
    class AABB;

    /// Axis-aligned 3D box {min, max} (24 bytes, nothing else). In order when
    /// min <= max on every axis; invalidate() makes the empty box that the first grow() replaces.
    class AABB3d
    {
    public:
        /// Both corners at the origin; fill before use.
        AABB3d() = default;
        AABB3d(const Vec3d& min, const Vec3d& max) : m_min(min), m_max(max) {}
        /// Collapsed on one point.
        explicit AABB3d(const Vec3d& point) : m_min(point), m_max(point) {}
        AABB3d(const AABB3d&) = default;
        AABB3d(AABB3d&&) = default;
        AABB3d& operator=(const AABB3d&) = default;
        AABB3d& operator=(AABB3d&&) = default;

        static AABB3d createRaw() { return AABB3d(); }

        const Vec3d& getMin() const { return m_min; }
        const Vec3d& getMax() const { return m_max; }
        void setMin(const Vec3d& v) { m_min = v; }
        void setMax(const Vec3d& v) { m_max = v; }
        void setMinX(float v) { m_min.setX(v); }
        void setMaxX(float v) { m_max.setX(v); }
        void setMinY(float v) { m_min.setY(v); }
        void setMaxY(float v) { m_max.setY(v); }
        void setMinZ(float v) { m_min.setZ(v); }
        void setMaxZ(float v) { m_max.setZ(v); }

        /// Exact component-wise comparison.
        bool operator!=(const AABB3d& b) const { return m_min != b.m_min || m_max != b.m_max; }
        bool operator==(const AABB3d& b) const { return !(*this != b); }

        /// No NaN in either corner and min <= max on x, y and z.
        bool isValid() const;
        /// min = +FLT_MAX, max = -FLT_MAX on every axis.
        void invalidate();

        void grow(const Vec3d& p);
        void grow(const AABB3d& box);
        void Translate(const Vec3d& d)
        {
            m_min += d;
            m_max += d;
        }
        /// max - min, each component at least 0 (an empty box has size 0).
        Vec3d getSize() const;

        /// Bounds included.
        bool contains(const Vec3d& p) const;
        bool contains(const AABB3d& box) const { return contains(box.m_min) && contains(box.m_max); }
        /// Overlap with a 2D box on x and y only; touching edges overlap.
        bool checkOverlap2d(const AABB& box) const;

    private:
        Vec3d m_min;
        Vec3d m_max;
    };
}
