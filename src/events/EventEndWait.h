#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Ends a sequence's wait: the sequence player starts again.
    class EventEndWait : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventEndWait, Event)

        EventEndWait() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
