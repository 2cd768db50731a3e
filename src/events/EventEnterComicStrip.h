#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The player enters a comic strip.
    class EventEnterComicStrip : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventEnterComicStrip, Event)

        EventEnterComicStrip() = default;
    };
}
