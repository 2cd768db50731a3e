#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Sets in which viewports an actor is drawn.
    class EventViewportVisibility : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventViewportVisibility, Event)

        EventViewportVisibility() = default;
        explicit EventViewportVisibility(uint32_t viewportVisibility) : m_viewportVisibility(viewportVisibility) {}

        uint32_t getViewportVisibility() const { return m_viewportVisibility; }
        void setViewportVisibility(uint32_t viewportVisibility) { m_viewportVisibility = viewportVisibility; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_viewportVisibility = 0u;
    };
}
