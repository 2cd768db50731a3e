#include "animation/RenderInTextureData.h"

#include "render/View.h"

namespace TYG
{
    RenderInTextureData::~RenderInTextureData() {}

    bool RenderInTextureData::fitRenderInTexture(View&) { return false; }
}
