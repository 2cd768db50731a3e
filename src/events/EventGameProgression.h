#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The story advanced; the game's progression event derives from it.
    class EventGameProgression : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGameProgression, Event)

        EventGameProgression() = default;

        /// Percent of the game's maps.
        float getProgression() const { return m_progression; }
        void setProgression(float progression) { m_progression = progression; }

    private:
        float m_progression = 0.0f; // code only
    };
}
