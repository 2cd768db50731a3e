#pragma once

#include <cmath>
#include <cstdint>

// Scalar helpers on 32-bit floats. The f32_ forms are selects on a sign, not
// ordinary comparisons: their answers for NaN and for +0 / -0 are part of the
// contract and data relies on them.
namespace TYG
{
    constexpr float kPi = 3.1415927f;
    constexpr float kTwoPi = 6.2831855f; // exactly 2 * kPi in float
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kDegToRad = 0.017453292f;
    constexpr float kRadToDeg = 57.295780f;

    /// b when a >= 0 (-0 included), else c; a NaN selects c.
    inline float f32_Sel(float a, float b, float c) { return a >= 0.0f ? b : c; }
    /// b when a - b >= 0, else a: equal arguments give b, a NaN gives a.
    inline float f32_Min(float a, float b) { return f32_Sel(a - b, b, a); }
    /// a when a - b >= 0, else b: equal arguments give a, a NaN gives b.
    inline float f32_Max(float a, float b) { return f32_Sel(a - b, a, b); }
    /// Raises x to lo first, then lowers it to hi: crossed bounds give hi, NaN gives lo.
    inline float f32_Clamp(float x, float lo, float hi) { return f32_Min(hi, f32_Max(x, lo)); }
    inline float f32_Abs(float x) { return std::fabs(x); }
    /// +1 for x >= 0 (also -0), else -1.
    inline float f32_Sign(float x) { return f32_Sel(x, 1.0f, -1.0f); }
    inline float f32_Inv(float x) { return 1.0f / x; }
    inline float f32_Inv255() { return 0.003921569f; }
    inline float f32_Sqrt(float x) { return std::sqrt(x); }
    inline float f32_ApproxSqrt(float x) { return std::sqrt(x); }
    /// Remainder with the sign of x.
    inline float f32_Modulo(float x, float m) { return std::fmod(x, m); }
    inline float f32_Lerp(float a, float b, float t) { return a + t * (b - a); }
    /// The arc cosine with the argument clamped: 0 above 1, pi below -1.
    inline float f32_ACos(float x) { return x > 1.0f ? 0.0f : (x < -1.0f ? 3.1415927f : std::acos(x)); }
    inline float f32_SinPrecise(float x) { return std::sin(x); }
    inline float f32_CosPrecise(float x) { return std::cos(x); }
    inline float f32_Sin(float x) { return f32_SinPrecise(x); }
    inline float f32_Cos(float x) { return f32_CosPrecise(x); }
    inline void f32_CosSin(float x, float* c, float* s)
    {
        *c = f32_Cos(x);
        *s = f32_Sin(x);
    }
    inline void f32_CosSin(float x, float& c, float& s) { f32_CosSin(x, &c, &s); }

    // Generic forms: plain comparisons where ties give b; floats go through the selects.
    template <typename T> inline T Min(T a, T b) { return a < b ? a : b; }
    template <typename T> inline T Max(T a, T b) { return a > b ? a : b; }
    template <> inline float Min<float>(float a, float b) { return f32_Min(a, b); }
    template <> inline float Max<float>(float a, float b) { return f32_Max(a, b); }
    template <typename T> inline T Clamp(T x, T lo, T hi) { return Min<T>(Max<T>(x, lo), hi); }

    template <typename T> inline T getSign(T x) { return x >= T(0) ? T(1) : T(-1); }
    template <> inline float getSign<float>(float x) { return f32_Sign(x); }

    /// a + (b - a) * t, with neither snapping nor a clamp of t.
    template <typename T> inline T Interpolate(const T& a, const T& b, float t) { return a + (b - a) * t; }
    /// Where x lies between a and b; a == b gives the IEEE infinity or NaN.
    inline float InverseInterpolate(float a, float b, float x) { return (x - a) / (b - a); }

    template <typename T> inline void Swap(T& a, T& b)
    {
        T tmp = a;
        a = b;
        b = tmp;
    }
}
