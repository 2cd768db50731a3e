#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The actor has died.
    class EventDead : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDead, Event)

        EventDead() = default;


        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
