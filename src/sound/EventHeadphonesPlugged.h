#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Broadcast by the audio adapter when headphones are plugged in.
    class EventHeadphonesPlugged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHeadphonesPlugged, Event)

        EventHeadphonesPlugged() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
