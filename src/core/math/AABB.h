#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// 2D axis-aligned box {min, max} (16 bytes). In order when min <= max on
    /// both axes; invalidate() makes the empty box that the first grow() replaces.
    class AABB
    {
    public:
        AABB() : m_min(Vec2d::Zero), m_max(Vec2d::Zero) {}
        AABB(const Vec2d& min, const Vec2d& max) : m_min(min), m_max(max) {}
        /// Collapsed on one point.
        explicit AABB(const Vec2d& point) : m_min(point), m_max(point) {}
        AABB(const AABB&) = default;
        AABB& operator=(const AABB&) = default;

        const Vec2d& getMin() const { return m_min; }
        const Vec2d& getMax() const { return m_max; }
        void setMin(const Vec2d& v) { m_min = v; }
        void setMax(const Vec2d& v) { m_max = v; }
        void setMinAndMax(const Vec2d& p)
        {
            m_min = p;
            m_max = p;
        }

        Vec2d getCenter() const { return (m_min + m_max) * 0.5f; }
        float getWidth() const { return m_max.x() - m_min.x(); }
        float getHeight() const { return m_max.y() - m_min.y(); }

        /// Edges belong to the box.
        bool contains(const Vec2d& p) const
        {
            return m_min.x() <= p.x() && m_min.y() <= p.y() && m_max.x() >= p.x() && m_max.y() >= p.y();
        }
        bool contains(const AABB& box) const { return contains(box.m_min) && contains(box.m_max); }
        /// Touching boxes overlap.
        bool checkOverlap(const AABB& box) const
        {
            return !(m_min.x() > box.m_max.x() || m_min.y() > box.m_max.y() || m_max.x() < box.m_min.x() ||
                     m_max.y() < box.m_min.y());
        }

        /// Keeps the size, puts the centre on c.
        void moveCenter(const Vec2d& c);
        void Translate(const Vec2d& d)
        {
            m_min += d;
            m_max += d;
        }
        /// Both corners times s per component; an axis a negative factor turned over is swapped back into order.
        void Scale(const Vec2d& s);
        /// Scale about the box's own centre.
        void ScaleFromCenter(const Vec2d& s);
        /// The axis-aligned box round this box turned about the origin.
        void Rotate(float angle);
        /// The axis-aligned box round this box turned about pivot.
        void Rotate(float angle, const Vec2d& pivot);
        /// About the box's own centre when aroundCenter, else about the origin.
        void Rotate(float angle, bool aroundCenter) { aroundCenter ? Rotate(angle, getCenter()) : Rotate(angle); }

        /// min = (FLT_MAX, FLT_MAX), max = (-FLT_MAX, -FLT_MAX).
        void invalidate();
        bool isValid() const { return m_min.x() <= m_max.x() && m_min.y() <= m_max.y(); }
        bool isZero() const { return m_min.x() == 0.0f && m_min.y() == 0.0f && m_max.x() == 0.0f && m_max.y() == 0.0f; }

        void grow(const Vec2d& p)
        {
            Vec2d::Min(m_min, p, m_min);
            Vec2d::Max(m_max, p, m_max);
        }
        void grow(const AABB& box)
        {
            Vec2d::Min(m_min, box.m_min, m_min);
            Vec2d::Max(m_max, box.m_max, m_max);
        }
        /// Widens by dx on both sides of x and dy on both sides of y.
        void grow(float dx, float dy)
        {
            m_min -= Vec2d(dx, dy);
            m_max += Vec2d(dx, dy);
        }
        void growX(float x)
        {
            m_min.x() = TYG::Min(m_min.x(), x);
            m_max.x() = TYG::Max(m_max.x(), x);
        }

        bool operator==(const AABB& b) const { return m_min == b.m_min && m_max == b.m_max; }

        /// Archive form: min then max, each as a Vec2d.
        void serialize(ArchiveMemory& ar);
        /// Visitor form: an object group holding min then max as Vec2d fields.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        Vec2d m_min;
        Vec2d m_max;
    };
}
