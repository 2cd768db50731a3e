#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Sent by a rope to the actor bound to a section that was cut.
    class EventCutRope : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCutRope, Event)

        EventCutRope() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
