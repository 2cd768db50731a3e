#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A swipe ends; carries no answer.
    class EventDRCSwipeEnd : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCSwipeEnd, Event)

        EventDRCSwipeEnd() = default;


        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
