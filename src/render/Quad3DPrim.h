#pragma once

#include "render/GFXPrimitive.h"
#include "render/GFX_3DQUAD.h"

namespace TYG
{
    class GFX_MATERIAL;

    /// A textured rectangle in the world. The adapter's draw3DQuad receives the primitive itself
    /// (a const Quad3DPrim*).
    class Quad3DPrim : public GFX_3DQUAD, public GFXPrimitive
    {
    public:
        Quad3DPrim() : GFXPrimitive(0) {}

        /// Sets the material, or the default one without; draws only when that succeeded.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        /// Not owned; null for none. A material also sets the passes the quad is drawn in.
        void setMaterial(const GFX_MATERIAL* material)
        {
            m_material = material;
            if (material != nullptr)
                setPassFilterFlag(*material);
        }
        const GFX_MATERIAL* getMaterial() const { return m_material; }

    private:
        const GFX_MATERIAL* m_material = nullptr;
    };
}
