#pragma once

#include "core/math/Scalar.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    /// Cubic Bezier point: p0 (1 - t)^3 + p1 3t(1 - t)^2 + p2 3t^2(1 - t) + p3 t^3.
    template <typename T>
    inline T getBezierPosition(const T& p0, const T& p1, const T& p2, const T& p3, float t)
    {
        const float it = 1.0f - t;
        return p0 * (it * it * it) + p1 * (3.0f * t * it * it) + p2 * (3.0f * t * t * it) + p3 * (t * t * t);
    }

    /// Derivative of getBezierPosition in t.
    template <typename T>
    inline T getBezierTangent(const T& p0, const T& p1, const T& p2, const T& p3, float t)
    {
        const float it = 1.0f - t;
        return (p0 * -(it * it) + p1 * (it * (1.0f - 3.0f * t)) + p2 * (t * (2.0f - 3.0f * t)) + p3 * (t * t)) * 3.0f;
    }

    /// Distance between two curve values: the norm for vectors, |a - b| for floats.
    inline float getBezierDistance(float a, float b) { return f32_Abs(a - b); }
    inline float getBezierDistance(const Vec2d& a, const Vec2d& b) { return (a - b).norm(); }
    inline float getBezierDistance(const Vec3d& a, const Vec3d& b) { return (a - b).norm(); }

    /// Uniform Catmull-Rom through b (t = 0) and c (t = 1), shaped by a and d.
    template <typename T>
    inline T getCatmullRomPosition(const T& a, const T& b, const T& c, const T& d, float t)
    {
        const float t2 = t * t;
        const float t3 = t2 * t;
        return a * (0.5f * (2.0f * t2 - t3 - t)) + b * (0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f)) +
               c * (0.5f * (-3.0f * t3 + 4.0f * t2 + t)) + d * (0.5f * (t3 - t2));
    }

    /// y of the 2D Bezier where its x is within 0.001 of x, by at most 20 bisections of the
    /// parameter (x must grow along the curve); the last probe's y when none is that close.
    float solveBezierYAtX(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& d, float x);

    /// Four control points of a cubic Bezier; T is float, Vec2d or Vec3d.
    template <typename T>
    class Bezier4
    {
    public:
        Bezier4() : m_p0(), m_p1(), m_p2(), m_p3() {}
        Bezier4(const T& p0, const T& p1, const T& p2, const T& p3) : m_p0(p0), m_p1(p1), m_p2(p2), m_p3(p3) {}

        const T& getP0() const { return m_p0; }
        const T& getP1() const { return m_p1; }
        const T& getP2() const { return m_p2; }
        const T& getP3() const { return m_p3; }

        T getPos(float t) const { return getBezierPosition(m_p0, m_p1, m_p2, m_p3, t); }
        T getTangent(float t) const { return getBezierTangent(m_p0, m_p1, m_p2, m_p3, t); }

        /// Length of the polyline through n + 1 evenly spaced parameters.
        float getLength(uint32_t n) const
        {
            const float step = f32_Inv(float(n));
            float length = 0.0f;
            T prev = m_p0;
            float t = step;
            for (uint32_t k = 0; k < n; ++k)
            {
                const T pos = getPos(t);
                length += getBezierDistance(pos, prev);
                prev = pos;
                t += step;
            }
            return length;
        }

        /// De Casteljau subdivision at t; left or right may be this curve itself.
        void split(float t, Bezier4& left, Bezier4& right) const
        {
            // Every value is taken before either output is written: an output may alias this.
            const T p0 = m_p0;
            const T p3 = m_p3;
            const T q0 = blend(m_p0, m_p1, t);
            const T q1 = blend(m_p1, m_p2, t);
            const T q2 = blend(m_p2, m_p3, t);
            const T r0 = blend(q0, q1, t);
            const T r1 = blend(q1, q2, t);
            const T s = blend(r0, r1, t);
            left = Bezier4(p0, q0, r0, s);
            right = Bezier4(s, r1, q2, p3);
        }

        void getSegmentLeft(float t, Bezier4& out) const
        {
            Bezier4 right;
            split(t, out, right);
        }

        void getSegmentRight(float t, Bezier4& out) const
        {
            Bezier4 left;
            split(t, left, out);
        }

        /// The part between parameters a and b (a < b).
        void getSegment(float a, float b, Bezier4& out) const
        {
            if (a == 0.0f)
            {
                getSegmentLeft(b, out);
                return;
            }
            if (b == 1.0f)
            {
                getSegmentRight(a, out);
                return;
            }
            Bezier4 right;
            getSegmentRight(a, right);
            right.getSegmentLeft((b - a) / (1.0f - a), out);
        }

    protected:
        static T blend(const T& a, const T& b, float t) { return a * (1.0f - t) + b * t; }

        T m_p0;
        T m_p1;
        T m_p2;
        T m_p3;
    };
}
