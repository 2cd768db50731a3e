#pragma once

#include "core/math/Fwd.h"
#include "core/math/Scalar.h"

namespace TYG
{
    /// Two floats, x then y (8 bytes). The static forms write into their first
    /// argument, which may be one of the inputs: every component is read before
    /// it is written.
    class Vec2d
    {
    public:
        constexpr Vec2d() : m_x(0.0f), m_y(0.0f) {} // zero, never left unset
        constexpr Vec2d(float x, float y) : m_x(x), m_y(y) {}
        constexpr Vec2d(const Vec2d&) = default;
        constexpr Vec2d& operator=(const Vec2d&) = default;

        float& x() { return m_x; }
        float& y() { return m_y; }
        constexpr float x() const { return m_x; }
        constexpr float y() const { return m_y; }
        void set(float x, float y)
        {
            m_x = x;
            m_y = y;
        }

        static void Add(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(a.m_x + b.m_x, a.m_y + b.m_y); }
        static void Sub(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(a.m_x - b.m_x, a.m_y - b.m_y); }
        static void Mul(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(a.m_x * b.m_x, a.m_y * b.m_y); }
        static void Div(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(a.m_x / b.m_x, a.m_y / b.m_y); }
        static void Scale(Vec2d& out, const Vec2d& a, float s) { out.set(a.m_x * s, a.m_y * s); }
        static void Abs(Vec2d& out, const Vec2d& a) { out.set(f32_Abs(a.m_x), f32_Abs(a.m_y)); }
        static void Min(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(f32_Min(a.m_x, b.m_x), f32_Min(a.m_y, b.m_y)); }
        static void Max(Vec2d& out, const Vec2d& a, const Vec2d& b) { out.set(f32_Max(a.m_x, b.m_x), f32_Max(a.m_y, b.m_y)); }
        /// Per component: a where c >= 0 (-0 included), else b; a NaN in c selects b.
        static void Sel(Vec2d& out, const Vec2d& c, const Vec2d& a, const Vec2d& b)
        {
            out.set(f32_Sel(c.m_x, a.m_x, b.m_x), f32_Sel(c.m_y, a.m_y, b.m_y));
        }
        static Vec2d Min(const Vec2d& a, const Vec2d& b)
        {
            Vec2d r;
            Min(r, a, b);
            return r;
        }
        static Vec2d Max(const Vec2d& a, const Vec2d& b)
        {
            Vec2d r;
            Max(r, a, b);
            return r;
        }
        /// (-v.y, v.x)
        static void SwapXmY(Vec2d& out, const Vec2d& v) { out.set(-v.m_y, v.m_x); }
        /// (v.y, -v.x)
        static void SwapmXY(Vec2d& out, const Vec2d& v) { out.set(v.m_y, -v.m_x); }
        static void SwapXY(Vec2d& out, const Vec2d& v) { out.set(v.m_y, v.m_x); }
        /// (cos a, sin a)
        static void CosSin(Vec2d& out, float a) { out.set(f32_Cos(a), f32_Sin(a)); }
        static float Dot(const Vec2d& a, const Vec2d& b) { return a.m_x * b.m_x + a.m_y * b.m_y; }

        Vec2d operator+(const Vec2d& v) const { return Vec2d(m_x + v.m_x, m_y + v.m_y); }
        Vec2d operator-(const Vec2d& v) const { return Vec2d(m_x - v.m_x, m_y - v.m_y); }
        Vec2d operator-() const { return Vec2d(-m_x, -m_y); }
        Vec2d operator*(float s) const { return Vec2d(m_x * s, m_y * s); }
        /// Component product.
        Vec2d operator*(const Vec2d& v) const { return Vec2d(m_x * v.m_x, m_y * v.m_y); }
        /// Component quotient; a zero component gives the IEEE result.
        Vec2d operator/(const Vec2d& v) const { return Vec2d(m_x / v.m_x, m_y / v.m_y); }
        Vec2d& operator+=(const Vec2d& v)
        {
            Add(*this, *this, v);
            return *this;
        }
        Vec2d& operator-=(const Vec2d& v)
        {
            Sub(*this, *this, v);
            return *this;
        }
        Vec2d& operator*=(float s)
        {
            Scale(*this, *this, s);
            return *this;
        }
        bool operator==(const Vec2d& v) const { return m_x == v.m_x && m_y == v.m_y; }
        bool operator!=(const Vec2d& v) const { return !(*this == v); }
        Vec2d abs() const { return Vec2d(f32_Abs(m_x), f32_Abs(m_y)); }

        float dot(const Vec2d& v) const { return m_x * v.m_x + m_y * v.m_y; }
        float sqrnorm() const { return m_x * m_x + m_y * m_y; }
        float norm() const { return f32_Sqrt(sqrnorm()); }
        /// Divides by the norm when it is above 0.00001, else becomes (0, 0).
        Vec2d& normalize();
        /// (-y, x): turned a quarter counter-clockwise.
        Vec2d getPerpendicular() const { return Vec2d(-m_y, m_x); }
        /// Turned by the angle whose cosine and sine are cs.x and cs.y.
        Vec2d RotateCS(const Vec2d& cs) const { return Vec2d(m_x * cs.m_x - m_y * cs.m_y, m_x * cs.m_y + m_y * cs.m_x); }
        Vec2d Rotate(float angle) const;
        /// This point turned about center by angle radians.
        Vec2d RotateAround(const Vec2d& center, float angle) const;
        /// Signed angle from this vector to v, in (-pi, pi]; computed in double.
        float getOrientedAngle(const Vec2d& v) const;
        /// atan2(y, x): the angle from XAxis to this vector.
        float getAngle() const;
        /// Both differences at most eps; a NaN difference answers false.
        bool IsEqual(const Vec2d& v, float eps) const { return eps >= f32_Abs(m_x - v.m_x) && eps >= f32_Abs(m_y - v.m_y); }
        /// Defined in Vec3d.h.
        Vec3d to3d(float z = 0.0f) const;

        /// Archive form: x then y, each as a float.
        void serialize(ArchiveMemory& ar);

        static const Vec2d XAxis;
        static const Vec2d YAxis;
        static const Vec2d Zero;
        static const Vec2d Up;
        static const Vec2d Down;
        static const Vec2d Right;
        static const Vec2d Left;
        static const Vec2d One;
        static const Vec2d Infinity; // (FLT_MAX, FLT_MAX): the "not set" marker

    private:
        float m_x;
        float m_y;
    };

    // Constant-initialised, so they hold their values before any other global
    // constructor (an AABB default-constructed at start-up reads Zero).
    inline constexpr Vec2d Vec2d::XAxis{1.0f, 0.0f};
    inline constexpr Vec2d Vec2d::YAxis{0.0f, 1.0f};
    inline constexpr Vec2d Vec2d::Zero{0.0f, 0.0f};
    inline constexpr Vec2d Vec2d::Up{0.0f, 1.0f};
    inline constexpr Vec2d Vec2d::Down{0.0f, -1.0f};
    inline constexpr Vec2d Vec2d::Right{1.0f, 0.0f};
    inline constexpr Vec2d Vec2d::Left{-1.0f, 0.0f};
    inline constexpr Vec2d Vec2d::One{1.0f, 1.0f};
    inline constexpr Vec2d Vec2d::Infinity{3.402823466e+38f, 3.402823466e+38f};
}
