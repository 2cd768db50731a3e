#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Exists for data only.
    class EventRequestDRCInteract : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRequestDRCInteract, Event)

        EventRequestDRCInteract() = default;

        bool getFlag() const { return m_flag; }
        void setFlag(bool flag) { m_flag = flag; }
        uint32_t getValue() const { return m_value; }
        void setValue(uint32_t value) { m_value = value; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_flag = false;
        uint32_t m_value = 0u;
    };
}
