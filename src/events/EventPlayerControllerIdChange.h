#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A player's controller id changed.
    class EventPlayerControllerIdChange : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayerControllerIdChange, Event)

        EventPlayerControllerIdChange() = default;

        int32_t getControllerId() const { return m_controllerId; }
        void setControllerId(int32_t controllerId) { m_controllerId = controllerId; }

    private:
        int32_t m_controllerId = -1; // -1: none
    };
}
