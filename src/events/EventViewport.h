#pragma once

#include "events/Event.h"

namespace TYG
{
    class ViewportUIComponent;

    /// Broadcast by a viewport component with itself when its activation changes.
    class EventViewport : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventViewport, Event)

        EventViewport() = default;

        void setViewport(ViewportUIComponent* viewport) { m_viewport = viewport; }
        ViewportUIComponent* getViewport() const { return m_viewport; }
        void setActivated(bool activated) { m_activated = activated; }
        bool getActivated() const { return m_activated; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ViewportUIComponent* m_viewport = nullptr; // not owned; not in the data, so null when read
        bool m_activated = false;
    };
}
