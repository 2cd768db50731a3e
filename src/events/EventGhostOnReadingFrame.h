#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A ghost frame being replayed. Nothing sends or reads it.
    class EventGhostOnReadingFrame : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostOnReadingFrame, Event)

        EventGhostOnReadingFrame() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_value = 0;
        bool m_flag = true;
    };
}
