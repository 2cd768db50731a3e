#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks the receiver for the factor to apply to a bounce on it; unanswered, 1 changes nothing.
    class EventQueryGetBounceMultiplier : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryGetBounceMultiplier, Event)

        EventQueryGetBounceMultiplier() = default;

        float getMultiplier() const { return m_multiplier; }
        void setMultiplier(float multiplier) { m_multiplier = multiplier; }

    private:
        float m_multiplier = 1.0f;
    };
}
