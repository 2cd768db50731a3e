#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Nothing sends or reads it.
    class EventFluidModifier : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventFluidModifier, Event)

        EventFluidModifier() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_active = false;
    };
}
