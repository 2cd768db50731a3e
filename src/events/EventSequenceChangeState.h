#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Tells a sequence's sound step that its sequence changed state: 0 stop, 1 resume, 2 pause.
    class EventSequenceChangeState : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceChangeState, Event)

        EventSequenceChangeState() = default;

        int32_t getState() const { return m_state; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        int32_t m_state = -1; // not in the data: read events keep -1, which changes nothing
    };
}
