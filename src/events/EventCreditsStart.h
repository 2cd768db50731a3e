#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The credits start: the game manager ends the play session and reports the chapter's completion.
    class EventCreditsStart : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCreditsStart, Event)

        EventCreditsStart() = default;
    };
}
