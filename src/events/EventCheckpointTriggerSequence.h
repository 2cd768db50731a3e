#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A checkpoint-sequence marker; created from data only.
    class EventCheckpointTriggerSequence : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCheckpointTriggerSequence, Event)

        EventCheckpointTriggerSequence() = default;

        bool getFlag() const { return m_flag; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_flag = false;
    };
}
