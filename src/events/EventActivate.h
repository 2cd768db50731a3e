#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Activates its receiver; each interactive object reacts in its own way.
    class EventActivate : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventActivate, Event)

        EventActivate() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
