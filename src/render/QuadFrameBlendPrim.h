#pragma once

#include "render/GFXPrimitive.h"
#include "render/GFX_FRAMEBLENDQUAD.h"

namespace TYG
{
    class GFX_MATERIAL;

    /// A rectangle blending two animation frames. The adapter's drawFrameBlendQuad receives the
    /// primitive itself (a const QuadFrameBlendPrim*).
    class QuadFrameBlendPrim : public GFX_FRAMEBLENDQUAD, public GFXPrimitive
    {
    public:
        QuadFrameBlendPrim() : GFXPrimitive(0) {}

        /// Sets the material, or the default one without; draws only when that succeeded.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        /// Not owned; null for none.
        void setMaterial(const GFX_MATERIAL* material) { m_material = material; }
        const GFX_MATERIAL* getMaterial() const { return m_material; }

    private:
        const GFX_MATERIAL* m_material = nullptr;
    };
}
