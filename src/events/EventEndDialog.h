#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A dialog has ended.
    class EventEndDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventEndDialog, Event)

        EventEndDialog() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
