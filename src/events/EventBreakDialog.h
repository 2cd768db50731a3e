#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Interrupts a dialog.
    class EventBreakDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBreakDialog, Event)

        EventBreakDialog() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
