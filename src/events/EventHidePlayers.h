#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Hides (true) or shows the main character.
    class EventHidePlayers : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHidePlayers, Event)

        EventHidePlayers() = default;

        bool getHideMainCharacter() const { return m_hideMainCharacter; }
        void setHideMainCharacter(bool hideMainCharacter) { m_hideMainCharacter = hideMainCharacter; }
        bool getSecondFlag() const { return m_secondFlag; }
        void setSecondFlag(bool secondFlag) { m_secondFlag = secondFlag; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_hideMainCharacter = true;
        bool m_secondFlag = true; // read by nobody
    };
}
