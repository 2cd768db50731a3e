#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Makes a fluid simulation drop the fluid it carries.
    class EventCarryFluidRelease : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCarryFluidRelease, Event)

        EventCarryFluidRelease() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
