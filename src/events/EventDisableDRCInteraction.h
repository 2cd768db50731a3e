#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Turns the touch interaction of an actor off (true) or on again (false).
    class EventDisableDRCInteraction : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDisableDRCInteraction, Event)

        EventDisableDRCInteraction() = default;

        bool getDisable() const { return m_disable; }
        void setDisable(bool disable) { m_disable = disable; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_disable = true;
    };
}
