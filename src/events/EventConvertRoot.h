#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Switches a convertible branch to its converted state.
    class EventConvertRoot : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventConvertRoot, Event)

        EventConvertRoot() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
