#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Sent by a sequence's wait step, with the sequence player's actor as sender, to the actor it waits for.
    class EventWaitForActor : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventWaitForActor, Event)

        EventWaitForActor() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
