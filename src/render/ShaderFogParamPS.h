#pragma once

#include "core/math/GFX_Vector4.h"

namespace TYG
{
    /// The pixel shader's constants for one fog box.
    struct ShaderFogParamPS
    {
        GFX_Vector4 m_attenuation; // (1 / margin x, 1 / margin y, attenuation x, attenuation y)
        GFX_Vector4 m_color;       // (r, g, b, a) of the fog at the primitive's distance
    };
}
