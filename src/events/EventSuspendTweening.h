#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Suspends (true) or resumes (false) the receiver's tweening.
    class EventSuspendTweening : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSuspendTweening, Event)

        EventSuspendTweening() = default;

        bool getSuspend() const { return m_suspend; }
        void setSuspend(bool suspend) { m_suspend = suspend; }

    private:
        bool m_suspend = false;
    };
}
