#pragma once

#include "events/Event.h"

namespace TYG
{
    /// An actor saved with its scene disables itself; a spawned one asks for its destruction.
    class EventDestroySpawned : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDestroySpawned, Event)

        EventDestroySpawned() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
