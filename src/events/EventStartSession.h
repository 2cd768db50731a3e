#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A play session starts.
    class EventStartSession : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStartSession, Event)

        EventStartSession() = default;
    };
}
