#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The receiving graphic component turns its shadow on or off.
    class EventEnableShadow : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventEnableShadow, Event)

        EventEnableShadow() = default;

        bool isEnabled() const { return m_enabled; }
        void setEnabled(bool enabled) { m_enabled = enabled; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_enabled = false;
    };
}
