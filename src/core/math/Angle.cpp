#include "core/math/Angle.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        // The normalisations step by whole turns, and data relies on the bits
        // that stepping gives. From about 2^27 a step of 2pi no longer changes
        // the float and the loop would never end (infinity never changes at
        // all), so values this large are first reduced by the float remainder.
        constexpr float kStepLimit = 1048576.0f; // 2^20: at most ~170000 steps

        void reduceHuge(float& angle)
        {
            if (!(f32_Abs(angle) < kStepLimit)) // also takes infinities; NaN stays NaN
                angle = f32_Modulo(angle, kTwoPi);
        }
    }

    void NormalizeAngle2PI(float& angle)
    {
        reduceHuge(angle);
        while (angle < 0.0f)
            angle += kTwoPi;
        while (angle >= kTwoPi)
            angle -= kTwoPi;
    }

    void NormalizeAnglePI(float& angle)
    {
        reduceHuge(angle);
        while (angle < -kPi)
            angle += kTwoPi;
        while (angle > kPi)
            angle -= kTwoPi;
    }

    float canonizeAngle(float x)
    {
        if (x > -kPi && x < kPi)
            return x;
        if (x < 0.0f)
            x = kTwoPi + f32_Modulo(x, kTwoPi);
        else if (x >= kTwoPi)
            x = f32_Modulo(x, kTwoPi);
        if (x > kPi)
            return -(kTwoPi - x);
        return x;
    }

    float getShortestAngleDelta(float a, float b)
    {
        return canonizeAngle(canonizeAngle(b) - canonizeAngle(a));
    }

    void Angle::Snap()
    {
        if (m_radians < 0.0f)
            m_radians = kTwoPi + f32_Modulo(m_radians, kTwoPi);
        else if (m_radians >= kTwoPi)
            m_radians = f32_Modulo(m_radians, kTwoPi);
    }

    Vec2d Angle::ToVector() const
    {
        return Vec2d::Right.Rotate(m_radians);
    }

    Angle Angle::Lerp(float t, const Angle& a, const Angle& b)
    {
        float d = b.m_radians - a.m_radians;
        if (d > kPi)
            d -= kTwoPi;
        else if (d < -kPi)
            d += kTwoPi;
        return Angle(a.m_radians + d * t);
    }

    Angle Angle::GetShortestDif(const Angle& a, const Angle& b)
    {
        return Angle(getShortestAngleDelta(a.Radians(), b.Radians()));
    }

    Angle clampAngle(const Angle& angle, const Angle& min, const Angle& max)
    {
        float lo = min.Radians();
        float hi = max.Radians();
        NormalizeAngle2PI(lo);
        NormalizeAngle2PI(hi);
        // Equal bounds make a full turn, so nothing is clamped.
        const float arc = lo < hi ? hi - lo : hi + (kTwoPi - lo);
        float rel = angle.Radians() - lo;
        NormalizeAngle2PI(rel);
        if (rel >= 0.0f && rel < arc)
            return angle;
        const float toMin = f32_Abs(Angle::GetShortestDif(min, angle).Radians());
        const float toMax = f32_Abs(Angle::GetShortestDif(max, angle).Radians());
        return toMin < toMax ? min : max;
    }

    void Angle::serialize(ArchiveMemory& ar)
    {
        ar.serialize(m_radians);
    }

    float getVec2Angle(const Vec2d& v)
    {
        const float angle = std::acos(f32_Clamp(v.x(), -1.0f, 1.0f));
        return v.y() <= 0.0f ? -angle : angle;
    }

    Vec2d AddAngleBTW(const Vec2d& v, float a)
    {
        Vec2d cs;
        Vec2d::CosSin(cs, a);
        Vec2d out;
        FillAngleBTWCosSin(out, v, cs);
        return out;
    }

    float GetAngleBTWNormalized(const Vec2d& a, const Vec2d& b)
    {
        const Vec2d t = Turn90(b);
        const double cross = double(a.x()) * double(t.x()) + double(a.y()) * double(t.y());
        const double dot = double(a.x()) * double(b.x()) + double(a.y()) * double(b.y());
        return static_cast<float>(-std::atan2(cross, dot));
    }

    namespace
    {
        // The circles' meeting points through the line y = n - m x they lie on (the
        // difference of the two circle equations), all in f32. Needs y1 != y2.
        bool intersectAcrossY(Vec2d& p1, Vec2d& p2, float x1, float y1, float r1, float x2, float y2, float r2)
        {
            const float n = (r2 * r2 - r1 * r1 - x2 * x2 + x1 * x1 - y2 * y2 + y1 * y1) / (2.0f * (y1 - y2));
            const float m = (x1 - x2) / (y1 - y2);
            const float a = m * m + 1.0f;
            const float b = 2.0f * y1 * m - 2.0f * n * m - 2.0f * x1;
            const float c = x1 * x1 + y1 * y1 + n * n - r1 * r1 - 2.0f * y1 * n;
            const float d = b * b - 4.0f * a * c;
            if (!(d >= 0.0f))
                return false;
            const float q = f32_Sqrt(d);
            const float i = 1.0f / (2.0f * a);
            p1.x() = (-b - q) * i;
            p2.x() = (-b + q) * i;
            p1.y() = n - p1.x() * m;
            p2.y() = n - p2.x() * m;
            return true;
        }
    }

    bool getCircleIntersections(Vec2d& p1, Vec2d& p2, float x1, float y1, float r1, float x2, float y2, float r2)
    {
        if (y1 != y2)
            return intersectAcrossY(p1, p2, x1, y1, r1, x2, y2, r2);
        // Same height: the line between the points is vertical; solve with the axes swapped.
        if (x1 == x2)
            return false; // concentric: no points, or every point
        Vec2d s1;
        Vec2d s2;
        if (!intersectAcrossY(s1, s2, y1, x1, r1, y2, x2, r2))
            return false;
        p1.set(s1.y(), s1.x());
        p2.set(s2.y(), s2.x());
        return true;
    }
}
