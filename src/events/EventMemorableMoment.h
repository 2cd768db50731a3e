#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A moment worth asking for a rating.
    class EventMemorableMoment : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventMemorableMoment, Event)

        EventMemorableMoment() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
