#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The receiving tween component starts over from its initial state and position.
    class EventTweeningFullReset : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTweeningFullReset, Event)

        EventTweeningFullReset() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
