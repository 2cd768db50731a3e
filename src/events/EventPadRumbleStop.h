#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Stops the pad rumble of the main player's controller.
    class EventPadRumbleStop : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPadRumbleStop, Event)

        EventPadRumbleStop() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
