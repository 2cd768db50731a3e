#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Broadcast by the audio adapter when headphones are unplugged.
    class EventHeadphonesUnplugged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHeadphonesUnplugged, Event)

        EventHeadphonesUnplugged() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
