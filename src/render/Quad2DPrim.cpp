#include "render/Quad2DPrim.h"

#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"

namespace TYG
{
    void Quad2DPrim::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                float distance)
    {
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        PrimitiveContext primitiveContext(&context, &getCommonParam(), signedDistance, depth, distance);
        DrawCallContext drawCallContext(&primitiveContext);
        const QuadInfo& quad = m_quadInfo;
        adapter->drawQuad2D(drawCallContext, quad.m_position.x(), quad.m_position.y(), quad.m_width, quad.m_height,
                            quad.m_position.z(), quad.m_angle, quad.m_pivot, quad.m_color, quad.m_texture,
                            &quad.m_uvMin, &quad.m_uvMax);
    }
}
