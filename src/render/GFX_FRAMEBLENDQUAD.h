#pragma once

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/UVdata.h"

#include <cstdint>

namespace TYG
{
    /// A rectangle blending two animation frames: an inner and an outer size and colour. The
    /// adapter's drawFrameBlendQuad turns it into vertices.
    struct GFX_FRAMEBLENDQUAD
    {
        Vec3d m_pos;                   // the rectangle's centre
        Vec2d m_offset;                // not read by the draw
        Vec2d m_size{1.0f, 1.0f};      // inner full width and height
        Vec2d m_size2{1.0f, 1.0f};     // outer full width and height
        uint32_t m_color = 0xFFFFFFFFu;  // inner, packed
        uint32_t m_color2 = 0xFFFFFFFFu; // outer, packed
        UVdata m_uvData;
        int32_t m_blendMode = 2;       // the alpha blend without a material
        Vec3d m_rotation;              // radians about x, y and z
        AABB m_aabb;                   // not read by the draw
    };
}
