#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A checkpoint was reached; the checkpoint actor is the sender.
    class EventCheckpointReached : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCheckpointReached, Event)

        EventCheckpointReached() = default;
    };
}
