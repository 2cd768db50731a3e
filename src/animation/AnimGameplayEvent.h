#pragma once

#include "animation/AnimMarkerEvent.h"

namespace TYG
{
    /// The marker event handed to gameplay code.
    class AnimGameplayEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimGameplayEvent, AnimMarkerEvent)

    public:
        AnimGameplayEvent() = default;
    };
}
