#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class Texture;

    /// A textured rectangle in screen space.
    class Quad2DPrim : public GFXPrimitive
    {
    public:
        struct QuadInfo
        {
            Texture* m_texture = nullptr; // not owned; null draws untextured
            float m_width = 0.0f;         // pixels
            float m_height = 0.0f;
            uint32_t m_color = 0xFFFFFFFFu; // packed
            Vec2d m_uvMin{0.0f, 0.0f};
            Vec2d m_uvMax{1.0f, 1.0f};
            Vec3d m_position; // x and y: the top-left corner in pixels; z: the depth
            float m_angle = 0.0f; // radians; the rectangle turns by -angle around the pivot
            Vec2d m_pivot;
        };

        Quad2DPrim() : GFXPrimitive(0) {}

        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        QuadInfo& getQuadInfo() { return m_quadInfo; }
        const QuadInfo& getQuadInfo() const { return m_quadInfo; }

    private:
        QuadInfo m_quadInfo;
    };
}
