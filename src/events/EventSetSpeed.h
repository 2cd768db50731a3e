#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// A polyline-sticking body takes the speed as its own.
    class EventSetSpeed : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetSpeed, Event)

        EventSetSpeed() = default;

        const Vec2d& getSpeed() const { return m_speed; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_speed; // zero by default
    };
}
