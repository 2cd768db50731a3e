#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Base of the player-session event: an index and a mode, set at run time. Registered in
    /// no factory; its class id is answered only by its subclasses' tests.
    class EventBase : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBase, Event)

        EventBase() = default;

        void initBase(uint32_t index, uint32_t mode)
        {
            m_index = index;
            m_mode = mode;
        }
        uint32_t getIndex() const { return m_index; }
        uint32_t getMode() const { return m_mode; }

    private:
        uint32_t m_index = 0;
        uint32_t m_mode = 0;
    };
}
