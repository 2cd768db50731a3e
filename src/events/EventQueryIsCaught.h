#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks whether the receiver is caught; unanswered, it is not.
    class EventQueryIsCaught : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryIsCaught, Event)

        EventQueryIsCaught() = default;

        bool getIsCaught() const { return m_isCaught; }
        void setIsCaught(bool isCaught) { m_isCaught = isCaught; }

    private:
        bool m_isCaught = false;
    };
}
