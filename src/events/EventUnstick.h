#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A polyline-sticking body leaves the edge it is stuck to.
    class EventUnstick : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventUnstick, Event)

        EventUnstick() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
