#pragma once

#include "core/math/GFX_Vector4.h"

namespace TYG
{
    /// The vertex shader's constants for one fog box.
    struct ShaderFogParamVS
    {
        GFX_Vector4 m_center;    // (box centre x, box centre y, 0, 0)
        GFX_Vector4 m_distances; // (fog z, far distance, 1 / (far - near), 1)
        GFX_Vector4 m_alphas;    // (near alpha, far alpha, 1, 1), already scaled by the primitive's fog factor
    };
}
