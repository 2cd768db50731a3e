#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A reset of all state; kept for data, nothing in the engine sends or handles it.
    class EventResetAllState : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventResetAllState, Event)

        EventResetAllState() = default;
    };
}
