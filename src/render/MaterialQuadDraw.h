#pragma once

#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/GFXPrimitive.h"
#include "render/PrimitiveContext.h"

namespace TYG
{
    class GFX_MATERIAL;
    class RenderPassContext;

    /// The draw of a quad primitive with a material: its colours, then its material (the default
    /// one without), then draw(drawCallContext) only when the adapter took the material.
    template <class Draw>
    void drawWithMaterial(const GFXPrimitive& primitive, const GFX_MATERIAL* material, RenderPassContext& context,
                          GFXAdapter* adapter, float signedDistance, float depth, float distance, Draw draw)
    {
        PrimitiveContext primitiveContext(&context, &primitive.getCommonParam(), signedDistance, depth, distance);
        DrawCallContext drawCallContext(&primitiveContext);
        adapter->setPrimitiveParamColors(primitive.getCommonParam(), context);
        const bool materialSet = material != nullptr ? adapter->setGfxMaterial(drawCallContext, *material)
                                                     : adapter->setGfxMatDefault(drawCallContext);
        if (materialSet)
            draw(drawCallContext);
    }
}
