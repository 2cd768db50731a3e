#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A play session stops.
    class EventStopSession : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStopSession, Event)

        EventStopSession() = default;
    };
}
