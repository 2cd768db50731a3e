#pragma once

#include "events/Fwd.h"

namespace TYG
{
    /// Receiver of broadcast events. The event is valid only during the call.
    class IEventListener
    {
    public:
        virtual ~IEventListener() = default;
        virtual void onEvent(Event* event) = 0;
    };
}
