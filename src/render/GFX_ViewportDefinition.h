#pragma once

namespace TYG
{
    /// A view's rectangle as fractions of the screen (0 to 1, y downwards) and the depth range its
    /// viewports map to. The default covers the whole screen.
    struct GFX_ViewportDefinition
    {
        float getWidth() const { return m_right - m_left; }
        float getHeight() const { return m_bottom - m_top; }

        float m_left = 0.0f;
        float m_top = 0.0f;
        float m_right = 1.0f;
        float m_bottom = 1.0f;
        float m_minZ = 0.0f;
        float m_maxZ = 1.0f;
    };
}
