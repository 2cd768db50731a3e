#pragma once

#include "events/Event.h"

namespace TYG
{
    /// An actor-spawn component that receives it stops delaying its spawning.
    class EventUndelaySpawn : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventUndelaySpawn, Event)

        EventUndelaySpawn() = default;
    };
}
