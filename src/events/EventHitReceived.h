#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Exists for data only.
    class EventHitReceived : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHitReceived, Event)

        EventHitReceived() = default;

        bool getFlag() const { return m_flag; }
        void setFlag(bool flag) { m_flag = flag; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_flag = false;
    };
}
