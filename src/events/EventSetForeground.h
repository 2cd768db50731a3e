#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The application is back in the foreground.
    class EventSetForeground : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetForeground, Event)

        EventSetForeground() = default;
    };
}
