#pragma once

#include <cstdint>

namespace TYG
{
    /// A rectangle of the render target in pixels (y downwards) and the depth range it maps to.
    struct Viewport
    {
        Viewport() = default;
        Viewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ)
            : m_x(x), m_y(y), m_width(width), m_height(height), m_minZ(minZ), m_maxZ(maxZ)
        {
        }
        bool operator==(const Viewport&) const = default;

        int32_t m_x = 0;
        int32_t m_y = 0;
        int32_t m_width = 0;
        int32_t m_height = 0;
        float m_minZ = 0.0f;
        float m_maxZ = 1.0f;
    };
}
