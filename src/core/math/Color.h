#pragma once

#include <cstdint>

#include "core/math/Fwd.h"
#include "core/math/Scalar.h"
#include "core/math/Vector4.h"

namespace TYG
{
    /// Four float channels stored r, g, b, a (16 bytes), nominally 0..1 and never
    /// clamped except when packed. The four-float constructor takes alpha FIRST.
    class Color
    {
    public:
        constexpr Color() = default; // transparent black, never left unset
        /// Arguments in the order alpha, red, green, blue.
        constexpr Color(float a_, float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(a_) {}
        /// Unpacks a<<24 | b<<16 | g<<8 | r, each byte times 1/255.
        explicit Color(uint32_t packed);

        float getRed() const { return r; }
        float getGreen() const { return g; }
        float getBlue() const { return b; }
        float getAlpha() const { return a; }
        void setRed(float v) { r = v; }
        void setGreen(float v) { g = v; }
        void setBlue(float v) { b = v; }
        void setAlpha(float v) { a = v; }

        Color operator+(const Color& c) const { return Color(a + c.a, r + c.r, g + c.g, b + c.b); }
        Color operator-(const Color& c) const { return Color(a - c.a, r - c.r, g - c.g, b - c.b); }
        Color operator*(const Color& c) const { return Color(a * c.a, r * c.r, g * c.g, b * c.b); }
        Color operator*(float s) const { return Color(a * s, r * s, g * s, b * s); }
        Color& operator*=(float s)
        {
            *this = *this * s;
            return *this;
        }
        /// Exact comparison of the four floats.
        bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
        bool operator!=(const Color& c) const { return !(*this == c); }
        /// Each channel += c's channel * s.
        void maddItself(const Color& c, float s);

        /// The four channels as one four-lane value, in the order r, g, b, a.
        simd_tyg::Vector4 toFloat4() const { return simd_tyg::Vector4(r, g, b, a); }
        /// a<<24 | b<<16 | g<<8 | r; each channel times 256 (not 255), clamped to 0..255, truncated.
        uint32_t getAsU32() const;

        static float getRedFromU32(uint32_t packed) { return float(packed & 0xFFu) * f32_Inv255(); }
        static float getGreenFromU32(uint32_t packed) { return float((packed >> 8) & 0xFFu) * f32_Inv255(); }
        static float getBlueFromU32(uint32_t packed) { return float((packed >> 16) & 0xFFu) * f32_Inv255(); }
        static float getAlphaFromU32(uint32_t packed) { return float(packed >> 24) * f32_Inv255(); }

        /// b exactly when t >= 0.98, a exactly when t <= 0.02, else the blend.
        static Color Interpolate(const Color& a, const Color& b, float t);

        /// Archive form, the order of the binary data: blue, green, red, alpha as floats.
        void serialize(ArchiveMemory& ar);

        static const Color& white();
        static const Color& black();
        static const Color& red();
        static const Color& zero();

        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };
}
