#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Switches collision or detection off (true) or on (false).
    class EventDisableCollision : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDisableCollision, Event)

        EventDisableCollision() = default;

        bool getDisable() const { return m_disable; }
        void setDisable(bool disable) { m_disable = disable; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_disable = true;
    };
}
