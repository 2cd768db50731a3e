#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The map was restarted: its world was put back to its initial state.
    class EventMapRestart : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventMapRestart, Event)

        EventMapRestart() = default;
    };
}
