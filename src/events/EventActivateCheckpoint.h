#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Activates or deactivates the receiving checkpoint.
    class EventActivateCheckpoint : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventActivateCheckpoint, Event)

        EventActivateCheckpoint() = default;

        bool getActivate() const { return m_activate; }
        void setActivate(bool activate) { m_activate = activate; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_activate = true;
    };
}
