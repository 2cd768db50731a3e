#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Question to a player actor; a ready receiver sets ready, so no answer means not ready.
    class EventSequenceActorReady : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceActorReady, Event)

        EventSequenceActorReady() = default;

        bool isReady() const { return m_ready; }
        void setReady(bool ready) { m_ready = ready; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_ready = false;
    };
}
