#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A fluid's collision polyline changed: a component stuck to a polyline reports its contact again.
    class EventFluidCollisionPolylineChanged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventFluidCollisionPolylineChanged, Event)

        EventFluidCollisionPolylineChanged() = default;
    };
}
