#include "core/math/Color.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    Color::Color(uint32_t packed)
        : r(getRedFromU32(packed)), g(getGreenFromU32(packed)), b(getBlueFromU32(packed)), a(getAlphaFromU32(packed))
    {
    }

    void Color::maddItself(const Color& c, float s)
    {
        r += c.r * s;
        g += c.g * s;
        b += c.b * s;
        a += c.a * s;
    }

    namespace
    {
        // The clamp happens before the conversion, so NaN (clamped to 0) and
        // out-of-range channels never reach an undefined float-to-int cast.
        uint32_t packChannel(float c)
        {
            return static_cast<uint32_t>(static_cast<int32_t>(f32_Clamp(c * 256.0f, 0.0f, 255.0f)));
        }
    }

    uint32_t Color::getAsU32() const
    {
        return packChannel(a) << 24 | packChannel(b) << 16 | packChannel(g) << 8 | packChannel(r);
    }

    Color Color::Interpolate(const Color& a, const Color& b, float t)
    {
        if (t >= 0.98f)
            return b;
        if (t <= 0.02f)
            return a;
        return a * (1.0f - t) + b * t;
    }

    const Color& Color::white()
    {
        static const Color c(1.0f, 1.0f, 1.0f, 1.0f);
        return c;
    }

    const Color& Color::black()
    {
        static const Color c(1.0f, 0.0f, 0.0f, 0.0f);
        return c;
    }

    const Color& Color::red()
    {
        static const Color c(1.0f, 1.0f, 0.0f, 0.0f);
        return c;
    }

    const Color& Color::zero()
    {
        static const Color c(0.0f, 0.0f, 0.0f, 0.0f);
        return c;
    }

    void Color::serialize(ArchiveMemory& ar)
    {
        ar.serialize(b);
        ar.serialize(g);
        ar.serialize(r);
        ar.serialize(a);
    }
}
