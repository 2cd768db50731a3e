#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The sequence player that receives it skips its sequence.
    class EventSkipSequence : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSkipSequence, Event)

        EventSkipSequence() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
