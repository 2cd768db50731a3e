#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The player has just performed the action a tutorial waits for.
    class EventTutoSuccess : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTutoSuccess, Event)

        EventTutoSuccess() = default;


        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
