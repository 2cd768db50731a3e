#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "render/FluidToDraw.h"

#include <cstdint>

namespace TYG
{
    /// The draw entry of the fluid levels of one side and depth. Least form: its records; the
    /// drawing comes with its own work.
    class FullFluidToDraw
    {
    public:
        vector<FluidToDraw, MemoryId::ID_VECTOR> m_fluidToDraw;
        int32_t m_side = 0; // 0 surface, -1 or 1 side levels
        float m_depth = 0.0f;
        AABB m_bounds;
    };
}
