#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// A reference-counted height source a fluid level can follow. Least form: nothing
    /// produces shapers yet; the fluid only holds their lists.
    class FluidShaper
    {
    public:
        virtual ~FluidShaper() = default;

    protected:
        int32_t m_refCount = 0;
        Vec2d m_axis; // positions are projected on it
    };
}
