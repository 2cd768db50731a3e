#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A ghost's trigger, with an activator for the sender hooks. Nothing sends or reads it.
    class EventGhostTrigger : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostTrigger, Event)

        EventGhostTrigger() = default;

        ObjectRef getActivator() const override { return m_activator; }
        void setActivator(const ObjectRef& activator) override { m_activator = activator; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_value = 1;
        bool m_flag = true;
        ObjectRef m_activator; // invalid by default
        int32_t m_index = -1;
    };
}
