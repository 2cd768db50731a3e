#pragma once

#include "core/math/Transform3d.h"
#include "core/math/Vec2d.h"
#include "core/math/Vector4.h"
#include "render/VertexFormats.h"

#include <cstdint>

namespace TYG
{
    /// Entry i is (1, 1, 1, i / 255): an alpha byte becomes a colour factor by one load.
    /// Filled by static initialisation, never written afterwards.
    extern const simd_tyg::Vector4 amvAlphaRamp[256];

    /// Writes the last N corners of a patch, one vertex each, unrolled at compile time: corners
    /// with an even N (0 and 2 of four) take colorA, odd ones colorB.
    template <uint32_t N>
    struct FillPDataLoop
    {
        static void compute(const Transform3d& m, const simd_tyg::Vector4& colorA, const simd_tyg::Vector4& colorB,
                            const Vec2d* points, const Vec2d* uvs, VertexPCT* out)
        {
            // Each colour is packed once for its two corners, not once a corner.
            computePacked(m, packColor(colorA), packColor(colorB), points, uvs, out);
        }
        /// The colour as VertexPCT::setData packs it.
        static uint32_t packColor(const simd_tyg::Vector4& color)
        {
            return VertexPCT::packChannel(color.x) | VertexPCT::packChannel(color.y) << 8 |
                   VertexPCT::packChannel(color.z) << 16 | VertexPCT::packChannel(color.w) << 24;
        }
        /// compute with the colours already packed.
        static void computePacked(const Transform3d& m, uint32_t colorA, uint32_t colorB, const Vec2d* points,
                                  const Vec2d* uvs, VertexPCT* out)
        {
            out[0].setData(m.transformPos(points[0].to3d(0.0f)), uvs[0], (N % 2 == 0) ? colorA : colorB);
            FillPDataLoop<N - 1>::computePacked(m, colorA, colorB, points + 1, uvs + 1, out + 1);
        }
    };

    template <>
    struct FillPDataLoop<0>
    {
        static void compute(const Transform3d&, const simd_tyg::Vector4&, const simd_tyg::Vector4&, const Vec2d*,
                            const Vec2d*, VertexPCT*)
        {
        }
        static void computePacked(const Transform3d&, uint32_t, uint32_t, const Vec2d*, const Vec2d*, VertexPCT*) {}
    };
}
