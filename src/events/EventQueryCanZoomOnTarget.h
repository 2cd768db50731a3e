#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks whether the camera may zoom on the receiver; unanswered, it may.
    class EventQueryCanZoomOnTarget : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryCanZoomOnTarget, Event)

        EventQueryCanZoomOnTarget() = default;

        bool getCanZoom() const { return m_canZoom; }
        void setCanZoom(bool canZoom) { m_canZoom = canZoom; }

    private:
        bool m_canZoom = true;
    };
}
