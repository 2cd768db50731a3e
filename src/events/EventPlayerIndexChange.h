#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A player's index changed. The index is not in the data: one read from data carries -1.
    class EventPlayerIndexChange : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayerIndexChange, Event)

        EventPlayerIndexChange() = default;

        int32_t getPlayerIndex() const { return m_playerIndex; }
        void setPlayerIndex(int32_t index) { m_playerIndex = index; }

    private:
        int32_t m_playerIndex = -1;
    };
}
