#pragma once

#include <cstdint>

namespace TYG
{
    /// A rectangle of the render target in pixels (y downwards) and the depth range it maps to.
    /// An aggregate: {x, y, width, height} keeps the depth range 0 to 1.
    struct Viewport
    {
        bool operator==(const Viewport&) const = default;

        int32_t m_x = 0;
        int32_t m_y = 0;
        int32_t m_width = 0;
        int32_t m_height = 0;
        float m_minZ = 0.0f;
        float m_maxZ = 1.0f;
    };
}
