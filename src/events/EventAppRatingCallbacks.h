#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Which rating-prompt callback happened.
    class EventAppRatingCallbacks : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAppRatingCallbacks, Event)

        enum eEventType : int32_t
        {
            PromptShown = 0,
            UserRated = 1,
            UserDeclined = 2,
            RemindLater = 3,
            None = 4,
        };

        EventAppRatingCallbacks() = default;

        eEventType getEvent() const { return m_event; }
        void setEvent(eEventType event) { m_event = event; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        eEventType m_event = None;
    };
}
