#pragma once

#include "core/math/Fwd.h"
#include "core/math/GFX_Vector4.h"
#include "core/math/Scalar.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    /// Three floats x, y, z (12 bytes); the first two are a Vec2d.
    class Vec3d
    {
    public:
        constexpr Vec3d() : m_xy(), m_z(0.0f) {} // zero, never left unset
        constexpr Vec3d(float x, float y, float z) : m_xy(x, y), m_z(z) {}
        constexpr Vec3d(const Vec3d&) = default;
        constexpr Vec3d& operator=(const Vec3d&) = default;

        float& x() { return m_xy.x(); }
        float& y() { return m_xy.y(); }
        float& z() { return m_z; }
        constexpr float x() const { return m_xy.x(); }
        constexpr float y() const { return m_xy.y(); }
        constexpr float z() const { return m_z; }
        float getX() const { return x(); }
        float getY() const { return y(); }
        float getZ() const { return m_z; }
        void setX(float v) { m_xy.x() = v; }
        void setY(float v) { m_xy.y() = v; }
        void setZ(float v) { m_z = v; }
        void set(float x, float y, float z)
        {
            m_xy.set(x, y);
            m_z = z;
        }
        void clear() { set(0.0f, 0.0f, 0.0f); }

        Vec3d operator+(const Vec3d& v) const { return Vec3d(x() + v.x(), y() + v.y(), m_z + v.m_z); }
        Vec3d operator-(const Vec3d& v) const { return Vec3d(x() - v.x(), y() - v.y(), m_z - v.m_z); }
        Vec3d operator-() const { return Vec3d(-x(), -y(), -m_z); }
        Vec3d operator*(float s) const { return Vec3d(x() * s, y() * s, m_z * s); }
        Vec3d operator/(float s) const { return Vec3d(x() / s, y() / s, m_z / s); }
        Vec3d& operator+=(const Vec3d& v)
        {
            set(x() + v.x(), y() + v.y(), m_z + v.m_z);
            return *this;
        }
        Vec3d& operator-=(const Vec3d& v)
        {
            set(x() - v.x(), y() - v.y(), m_z - v.m_z);
            return *this;
        }
        Vec3d& operator*=(float s)
        {
            set(x() * s, y() * s, m_z * s);
            return *this;
        }
        Vec3d& operator/=(float s)
        {
            set(x() / s, y() / s, m_z / s);
            return *this;
        }
        bool operator==(const Vec3d& v) const { return x() == v.x() && y() == v.y() && m_z == v.m_z; }
        bool operator!=(const Vec3d& v) const { return !(*this == v); }

        float dot(const Vec3d& v) const { return x() * v.x() + y() * v.y() + m_z * v.m_z; }
        float sqrnorm() const { return x() * x() + y() * y() + m_z * m_z; }
        float norm() const { return f32_Sqrt(sqrnorm()); }
        /// Divides by the norm; only an exactly zero norm gives (0, 0, 0).
        Vec3d& normalize();
        /// Writes this x v into out (out may be this or v).
        void crossProduct(const Vec3d& v, Vec3d& out) const;
        Vec3d operator^(const Vec3d& v) const
        {
            Vec3d r;
            crossProduct(v, r);
            return r;
        }
        /// (-y, x, z): the 2D perpendicular, z kept.
        Vec3d getPerpendicular() const { return Vec3d(-y(), x(), m_z); }
        /// eps >= |component| for all three.
        bool isNullEpsilon(float eps) const { return eps >= f32_Abs(x()) && eps >= f32_Abs(y()) && eps >= f32_Abs(m_z); }
        /// A copy of (x, y).
        Vec2d truncateTo2D() const { return m_xy; }
        /// x and y seen in place as a Vec2d (no copy); writes go to this vector.
        Vec2d& asVec2d() { return m_xy; }
        const Vec2d& asVec2d() const { return m_xy; }
        /// (x, y, z, 0)
        GFX_Vector4 toFloat4_0() const { return GFX_Vector4(x(), y(), m_z, 0.0f); }

        /// Archive form: x, y, z, each as a float.
        void serialize(ArchiveMemory& ar);

        static const Vec3d XAxis;
        static const Vec3d YAxis;
        static const Vec3d ZAxis;
        static const Vec3d Zero;
        static const Vec3d One;
        static const Vec3d Up;
        static const Vec3d Right;
        static const Vec3d Front;
        // Two distinct "not set" markers with the same value; callers compare against either.
        static const Vec3d Infinity;
        static const Vec3d Invalid;

    private:
        Vec2d m_xy;
        float m_z;
    };

    inline constexpr Vec3d Vec3d::XAxis{1.0f, 0.0f, 0.0f};
    inline constexpr Vec3d Vec3d::YAxis{0.0f, 1.0f, 0.0f};
    inline constexpr Vec3d Vec3d::ZAxis{0.0f, 0.0f, 1.0f};
    inline constexpr Vec3d Vec3d::Zero{0.0f, 0.0f, 0.0f};
    inline constexpr Vec3d Vec3d::One{1.0f, 1.0f, 1.0f};
    inline constexpr Vec3d Vec3d::Up{0.0f, 1.0f, 0.0f};
    inline constexpr Vec3d Vec3d::Right{1.0f, 0.0f, 0.0f};
    inline constexpr Vec3d Vec3d::Front{0.0f, 0.0f, 1.0f};
    inline constexpr Vec3d Vec3d::Infinity{3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f};
    inline constexpr Vec3d Vec3d::Invalid{3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f};

    inline Vec3d Vec2d::to3d(float z) const { return Vec3d(m_x, m_y, z); }
}
