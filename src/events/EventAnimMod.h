#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Nothing acts on it.
    class EventAnimMod : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAnimMod, Event)

        EventAnimMod() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
