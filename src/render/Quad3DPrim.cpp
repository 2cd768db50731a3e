#include "render/Quad3DPrim.h"

#include "render/MaterialQuadDraw.h"

namespace TYG
{
    void Quad3DPrim::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                float distance)
    {
        drawWithMaterial(*this, m_material, context, adapter, signedDistance, depth, distance,
                         [&](DrawCallContext& drawCall) { adapter->draw3DQuad(drawCall, this); });
    }
}
