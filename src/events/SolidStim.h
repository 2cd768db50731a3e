#pragma once

#include "core/math/Vec2d.h"
#include "events/EventStim.h"

namespace TYG
{
    /// Sent for moving solid polyline edges, with their direction.
    class SolidStim : public EventStim
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SolidStim, EventStim)

        SolidStim() = default;

        const Vec2d& getDirection() const { return m_direction; }
        void setDirection(const Vec2d& direction) { m_direction = direction; }

        /// Only the stim part: direction stays out of the data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_direction;
    };
}
