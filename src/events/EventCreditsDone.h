#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The credits are over.
    class EventCreditsDone : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCreditsDone, Event)

        EventCreditsDone() = default;
    };
}
