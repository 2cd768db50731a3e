#pragma once

#include <cstdint>

namespace TYG
{
    class GFXPrimitive;
    class AFXPostProcess;
    class GFX_RenderParam;

    /// The render passes; a pass's filter flag is 1 shifted left by its number.
    enum GFX_ZLIST_PASS_TYPE : uint32_t
    {
        GFX_ZLIST_PASS_ZPREPASS = 0,
        GFX_ZLIST_PASS_3D = 1,
        GFX_ZLIST_PASS_REGULAR = 2,
        GFX_ZLIST_PASS_FRONT_LIGHT = 3,
        GFX_ZLIST_PASS_BACK_LIGHT = 4,
        GFX_ZLIST_PASS_2D = 5,
        GFX_ZLIST_PASS_REFRACTION = 6,
        GFX_ZLIST_PASS_REFLECTION_PREPASS = 7,
        GFX_ZLIST_PASS_REFLECTION = 8,
        GFX_ZLIST_PASS_FLUID = 9,
        GFX_ZLIST_PASS_SCREENSHOT = 10,
        GFX_ZLIST_PASS_MASK = 11,
        GFX_ZLIST_PASS_COUNT = 12,
    };

    /// The shift is taken modulo 32, so every pass number gives a flag.
    constexpr uint32_t buildPassFilterFlag(uint32_t pass)
    {
        return 1u << (pass & 31u);
    }

    template <GFX_ZLIST_PASS_TYPE Pass>
    inline constexpr uint32_t PassFilterFlag = buildPassFilterFlag(Pass);

    /// The kinds of list each view holds. The missing numbers are unused.
    enum ZLIST_TYPE : uint32_t
    {
        ZLIST_REGULAR = 0,
        ZLIST_3D = 1,
        ZLIST_AFX = 3,
        ZLIST_2D = 4,
        ZLIST_SCREENSHOT = 5,
        ZLIST_RENDER_PARAM = 7,
        ZLIST_RENDER_IN_TEXTURE = 8,
        ZLIST_MASK = 9,
    };

    /// The element type of a kind of list.
    template <ZLIST_TYPE Type>
    struct ZListTypeInfo
    {
        using PrimType = GFXPrimitive;
    };
    template <>
    struct ZListTypeInfo<ZLIST_AFX>
    {
        using PrimType = AFXPostProcess;
    };
    template <>
    struct ZListTypeInfo<ZLIST_RENDER_PARAM>
    {
        using PrimType = GFX_RenderParam;
    };
}
