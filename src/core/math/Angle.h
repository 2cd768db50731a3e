#pragma once

#include "core/math/Fwd.h"
#include "core/math/Scalar.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    /// An angle in radians, stored exactly as given: nothing normalises it on assignment.
    class Angle
    {
    public:
        constexpr Angle() : m_radians(0.0f) {}
        constexpr Angle(float radians) : m_radians(radians) {}
        /// inDegrees: the value is degrees, else radians.
        Angle(bool inDegrees, float value) : m_radians(0.0f)
        {
            if (inDegrees)
                SetDegrees(value);
            else
                SetRadians(value);
        }

        void SetRadians(float r) { m_radians = r; }
        void SetDegrees(float d) { m_radians = d * kDegToRad; }
        constexpr float ToRadians() const { return m_radians; }
        constexpr float Radians() const { return m_radians; }

        Angle& operator+=(const Angle& a)
        {
            m_radians += a.m_radians;
            return *this;
        }
        Angle& operator-=(float radians)
        {
            m_radians -= radians;
            return *this;
        }
        Angle operator-() const { return Angle(-m_radians); }
        bool operator<(const Angle& a) const { return m_radians < a.m_radians; }
        bool operator>(const Angle& a) const { return m_radians > a.m_radians; }

        /// Into [0, 2pi) through the float remainder.
        void Snap();
        /// Vec2d::Right turned by the angle: (cos, sin).
        Vec2d ToVector() const;

        /// a + d * t where d = b - a wrapped once into [-pi, pi]; the result is not wrapped.
        static Angle Lerp(float t, const Angle& a, const Angle& b);
        /// The signed shortest turn from a to b, in (-pi, pi].
        static Angle GetShortestDif(const Angle& a, const Angle& b);

        /// Archive form: the radians as one float.
        void serialize(ArchiveMemory& ar);

        static const Angle Zero;
        static const Angle TwoPi;
        static const Angle Pi;

    private:
        float m_radians;
    };

    inline constexpr Angle Angle::Zero{0.0f};
    inline constexpr Angle Angle::TwoPi{kTwoPi};
    inline constexpr Angle Angle::Pi{kPi};

    /// Into [0, 2pi) by whole turns.
    void NormalizeAngle2PI(float& angle);
    /// Into [-pi, pi] by whole turns; both ends stay as they are.
    void NormalizeAnglePI(float& angle);
    /// Into (-pi, pi]: -pi gives pi, -2pi gives -0.
    float canonizeAngle(float x);
    /// The signed shortest turn from a to b, in (-pi, pi].
    float getShortestAngleDelta(float a, float b);
    /// angle when it lies on the arc from min counter-clockwise to max (max end
    /// excluded), else the nearer bound (a tie gives max). Equal bounds clamp nothing.
    /// Results are the arguments as passed, never normalised.
    Angle clampAngle(const Angle& angle, const Angle& min, const Angle& max);
    /// acos(v.x), negated when cross((1, 0), v) <= 0: the signed angle of a unit vector.
    /// x is clamped to [-1, 1] first so that a rounded unit vector never gives NaN.
    float getVec2Angle(const Vec2d& v);

    // The 2D animation's turning convention: (x, y) turned by a is (x c + y s, y c - x s),
    // c = cos a, s = sin a, so (1, 0) turned by a is (c, -s).
    /// (v.y, -v.x)
    inline Vec2d Turn90(const Vec2d& v) { return Vec2d(v.y(), -v.x()); }
    /// out = v turned by the angle whose (cos, sin) is cs; out may be v.
    inline void FillAngleBTWCosSin(Vec2d& out, const Vec2d& v, const Vec2d& cs)
    {
        out = Vec2d(v.dot(cs), Turn90(v).dot(cs));
    }
    /// v turned by a radians.
    Vec2d AddAngleBTW(const Vec2d& v, float a);
    /// -atan2(a . Turn90(b), a . b) in double: for b = (1, 0) and a = b turned by t, -t.
    /// Neither vector needs to be unit.
    float GetAngleBTWNormalized(const Vec2d& a, const Vec2d& b);
    /// The meeting points of the circle around (x1, y1) of radius r1 and the one around
    /// (x2, y2) of radius r2; false (outputs untouched) when they do not meet. Touching
    /// circles give one point twice. Centres at one height are solved along x instead.
    bool getCircleIntersections(Vec2d& p1, Vec2d& p2, float x1, float y1, float r1, float x2, float y2, float r2);
}
