#pragma once

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/UVdata.h"

#include <cstdint>

namespace TYG
{
    /// A rectangle placed in the world, as the components fill it and the quad draws read it.
    struct GFX_3DQUAD
    {
        Vec3d m_pos;       // the rectangle's centre
        Vec2d m_offset;    // not read by the quad draws
        Vec2d m_size;      // full width and height; the corners lie at plus and minus half of it
        uint32_t m_color = 0; // packed, given to all four corners
        UVdata m_uvData;   // uv0 and uv1, (0, 0) to (1, 1) by default
        int32_t m_blendMode = 2; // the alpha blend of a quad drawn without a material
        Vec3d m_rotation;  // radians about x, then y, then z; zero within 1e-5 is skipped
        AABB m_aabb;       // not read by the quad draws

        const Vec2d& getUV0() const { return m_uvData.getUV0(); }
        const Vec2d& getUV1() const { return m_uvData.getUV1(); }
    };
}
