#pragma once

#include "render/GFXObject.h"

namespace TYG
{
    /// A set of render parameters filed per view. Least form: a Z-list entry with visibility bits.
    class GFX_RenderParam : public GFXObject
    {
    };
}
