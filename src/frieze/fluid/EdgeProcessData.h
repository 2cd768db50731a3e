#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// A straight processing line from start to end in stepCount equal steps; it drives the
    /// points of a polyline range that follows the fluid surface.
    class EdgeProcessData
    {
    public:
        /// Object group of the fields in stream order; the flags are not used.
        void Serialize(CSerializerObject* serializer, uint32_t flags = 0);

        // Surface record: the frieze edge where the fluid run starts; cushion record: the
        // collision polyline it drives. -1: inactive.
        int32_t m_index = -1;
        int32_t m_first = 0; // first point of the driven polyline range
        int32_t m_last = 0;  // last point of that range, inclusive
        Vec2d m_start;
        Vec2d m_end;
        Vec2d m_step;            // (end - start) / stepCount
        int32_t m_stepCount = 0; // at least 1 once computed
        Vec2d m_stepNormal;      // perpendicular of step, normalized
    };
}
