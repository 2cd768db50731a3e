#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks for the receiver's destruction; created from data only.
    class EventDestroyRequest : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDestroyRequest, Event)

        EventDestroyRequest() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
