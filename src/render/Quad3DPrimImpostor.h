#pragma once

#include "render/Quad3DPrim.h"

namespace TYG
{
    /// A Quad3DPrim drawn with the impostor shaders: an upright rectangle at its position, its
    /// rotation ignored. Without a material it draws nothing.
    class Quad3DPrimImpostor : public Quad3DPrim
    {
    public:
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;
    };
}
