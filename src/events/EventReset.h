#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Receivers reset themselves.
    class EventReset : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventReset, Event)

        EventReset() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
