#include "render/Quad3DPrim.h"

#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"

namespace TYG
{
    void Quad3DPrim::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                float distance)
    {
        PrimitiveContext primitiveContext(&context, &getCommonParam(), signedDistance, depth, distance);
        DrawCallContext drawCallContext(&primitiveContext);
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        const bool materialSet = m_material != nullptr ? adapter->setGfxMaterial(drawCallContext, *m_material)
                                                       : adapter->setGfxMatDefault(drawCallContext);
        if (materialSet)
            adapter->draw3DQuad(drawCallContext, this);
    }
}
