#include "core/math/Vector4.h"

#include "core/serialize/ArchiveMemory.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace simd_tyg
{
    namespace
    {
        uint32_t toBits(float f)
        {
            uint32_t u;
            std::memcpy(&u, &f, sizeof(u));
            return u;
        }

        float fromBits(uint32_t u)
        {
            float f;
            std::memcpy(&f, &u, sizeof(f));
            return f;
        }

        // a in [256, 512) stands for [0.5, 1); the answer in [256, 512) for [1, 2).
        uint32_t recipTable(uint32_t a)
        {
            a = a * 2 + 1;
            const uint32_t b = (1u << 19) / a;
            return (b + 1) / 2;
        }

        // a in [128, 512) stands for [0.25, 1); the answer in [256, 512) for [1, 2).
        uint32_t rsqrtTable(uint32_t a)
        {
            if (a < 256)
                a = a * 2 + 1;
            else
            {
                a = (a >> 1) << 1;
                a = (a + 1) * 2;
            }
            uint32_t b = 512;
            while (uint64_t(a) * (b + 1) * (b + 1) < (uint64_t(1) << 28))
                ++b;
            return (b + 1) / 2;
        }

        // The refinement steps treat 0 * inf as exact, so a zero input keeps
        // its infinite estimate instead of turning into NaN.
        float recipStep(float x, float r)
        {
            const float p = x * r;
            return std::isnan(p) && !std::isnan(x) && !std::isnan(r) ? 2.0f : 2.0f - p;
        }

        float rsqrtStep(float xr, float r)
        {
            const float p = xr * r;
            return std::isnan(p) && !std::isnan(xr) && !std::isnan(r) ? 1.5f : (3.0f - p) * 0.5f;
        }
    }

    float recipEstimate(float x)
    {
        const uint32_t u = toBits(x);
        const uint32_t sign = u & 0x80000000u;
        const uint32_t exp = (u >> 23) & 0xFF;
        const uint32_t frac = u & 0x7FFFFF;
        if (exp == 0xFF)
            return frac ? x : fromBits(sign); // NaN stays, infinity gives 0
        if (exp == 0) // zero and denormals are flushed
            return fromBits(sign | 0x7F800000u);
        if (exp >= 253) // the answer would be denormal: flushed to 0
            return fromBits(sign);
        const uint32_t estimate = recipTable(0x100 | (frac >> 15));
        return fromBits(sign | ((253 - exp) << 23) | ((estimate & 0xFF) << 15));
    }

    float rsqrtEstimate(float x)
    {
        const uint32_t u = toBits(x);
        const uint32_t sign = u & 0x80000000u;
        const uint32_t exp = (u >> 23) & 0xFF;
        const uint32_t frac = u & 0x7FFFFF;
        if (exp == 0) // zero and denormals are flushed
            return fromBits(sign | 0x7F800000u);
        if (exp == 0xFF && frac)
            return x;
        if (sign)
            return std::numeric_limits<float>::quiet_NaN();
        if (exp == 0xFF)
            return 0.0f;
        // An odd biased exponent is an even power of two: the mantissa then
        // stands for [0.25, 0.5), else for [0.5, 1).
        const uint32_t scaled = (exp & 1) ? (0x80 | (frac >> 16)) : (0x100 | (frac >> 15));
        const uint32_t estimate = rsqrtTable(scaled);
        return fromBits((((380 - exp) / 2) << 23) | ((estimate & 0xFF) << 15));
    }

    float recipRefined(float x)
    {
        const float r = recipEstimate(x);
        return recipStep(x, r) * r;
    }

    float rsqrtRefined(float x)
    {
        const float r = rsqrtEstimate(x);
        return rsqrtStep(x * r, r) * r;
    }

    float sinPoly(float x)
    {
        const float ax = std::fabs(x);
        const float folded = 3.1415927f - ax;
        float d = folded < ax ? folded : ax; // negative when |x| > pi
        const float s = d * d;
        const float p = 1.0f + s * (-0.16666667f + s * (0.008333332f + s * (-0.000198409f + s * (0.0000027526f + s * -0.0000000239f))));
        d = fromBits(toBits(d) | (toBits(x) & 0x80000000u));
        return p * d;
    }

    float reduceTurn(float a)
    {
        const float b = a * 0.15915494f;
        const float k = std::trunc(b + std::copysign(0.5f, b));
        return a - k * 6.2831855f;
    }

    void sinCosPoly(float a, float& s, float& c)
    {
        s = sinPoly(a);
        c = sinPoly(a + 1.5707964f);
    }

    void Vector4::serialize(TYG::ArchiveMemory& ar)
    {
        // Through a local run: the lanes are four members, not one array.
        float lanes[4] = {x, y, z, w};
        ar.serializeFloat4(lanes);
        set(lanes[0], lanes[1], lanes[2], lanes[3]);
    }
}
