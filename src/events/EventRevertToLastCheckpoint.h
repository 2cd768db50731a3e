#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The game goes back to the last checkpoint; running cinematics are dropped.
    class EventRevertToLastCheckpoint : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRevertToLastCheckpoint, Event)

        EventRevertToLastCheckpoint() = default;
    };
}
