#include "render/QuadFrameBlendPrim.h"

#include "render/MaterialQuadDraw.h"

namespace TYG
{
    void QuadFrameBlendPrim::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                                        float depth, float distance)
    {
        drawWithMaterial(*this, m_material, context, adapter, signedDistance, depth, distance,
                         [&](DrawCallContext& drawCall) { adapter->drawFrameBlendQuad(drawCall, this); });
    }
}
