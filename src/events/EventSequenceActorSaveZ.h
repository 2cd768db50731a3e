#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The sequence player stores the depth of its sequence actors and active players.
    class EventSequenceActorSaveZ : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceActorSaveZ, Event)

        EventSequenceActorSaveZ() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
