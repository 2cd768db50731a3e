#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Switches the main character's immunity to hits on or off.
    class EventNoHit : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventNoHit, Event)

        EventNoHit() = default;

        bool getActivateNoHit() const { return m_activateNoHit; }
        void setActivateNoHit(bool activateNoHit) { m_activateNoHit = activateNoHit; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_activateNoHit = false;
    };
}
