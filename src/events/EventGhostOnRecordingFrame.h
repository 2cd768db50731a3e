#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A ghost frame being recorded. Nothing sends or reads it.
    class EventGhostOnRecordingFrame : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostOnRecordingFrame, Event)

        EventGhostOnRecordingFrame() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_value1 = 0;
        uint32_t m_value2 = 0;
    };
}
