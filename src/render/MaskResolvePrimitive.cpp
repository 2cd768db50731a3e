#include "render/MaskResolvePrimitive.h"

#include "render/GFXAdapter.h"
#include "render/GFX_LightManager_Model0.h"

namespace TYG
{
    void MaskResolvePrimitive::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                                          float depth, float distance)
    {
        GFX_LightManager_Model0* lights = adapter != nullptr ? adapter->getLightManager() : nullptr;
        if (lights != nullptr)
            lights->drawMaskResolve(context, this, signedDistance, depth, distance);
    }
}
