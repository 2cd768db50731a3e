#pragma once

#include "core/math/Vec2d.h"

namespace TYG
{
    /// The posed state of one patch point, filled each time the bones are computed.
    /// Copied bitwise; the default constructor sets nothing.
    struct AnimPatchPointDyn
    {
        AnimPatchPointDyn() {}

        Vec2d m_position;
        Vec2d m_normal; // unit, or (0, 0) when the posed normal vanished
        float m_depth;
        float m_alpha;
        bool m_mirrored; // the bone's scale signs make the point a mirror image
    };
}
