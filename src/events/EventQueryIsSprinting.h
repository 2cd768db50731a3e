#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks whether the actor sprints.
    class EventQueryIsSprinting : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryIsSprinting, Event)

        EventQueryIsSprinting() = default;

        bool getIsSprinting() const { return m_isSprinting; }
        void setIsSprinting(bool isSprinting) { m_isSprinting = isSprinting; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isSprinting = false;
    };
}
