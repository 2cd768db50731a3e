#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Makes a rope let go of the actors bound to it.
    class EventReleaseRope : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventReleaseRope, Event)

        EventReleaseRope() = default;

        bool getRopeMustDesappear() const { return m_ropeMustDesappear; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_ropeMustDesappear = false;
    };
}
