#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The application's life cycle: entered the background, became active again, or none.
    class EventMobileCallbacks : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventMobileCallbacks, Event)

        enum eEventType : int32_t
        {
            EnteredBackground = 0,
            BecameActive = 1,
            None = 2,
        };

        EventMobileCallbacks() = default;

        eEventType getEvent() const { return m_event; }
        void setEvent(eEventType event) { m_event = event; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        eEventType m_event = None;
    };
}
