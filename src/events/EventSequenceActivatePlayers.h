#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks the sequence player to switch its players' activation.
    class EventSequenceActivatePlayers : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceActivatePlayers, Event)

        EventSequenceActivatePlayers() = default;

        bool getActivate() const { return m_activate; }
        void setActivate(bool activate) { m_activate = activate; }
        bool getPlayStart() const { return m_playStart; }
        void setPlayStart(bool playStart) { m_playStart = playStart; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_activate = true;
        bool m_playStart = false;
    };
}
