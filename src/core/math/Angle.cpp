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
}
