#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Starts a dialog with the event's sender as activator.
    class EventStartDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStartDialog, Event)

        EventStartDialog() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
