#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Whether the receiving component is drawn in reflections.
    class EventActivateReflections : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventActivateReflections, Event)

        EventActivateReflections() = default;

        bool getRenderInReflections() const { return m_renderInReflections; }
        void setRenderInReflections(bool renderInReflections) { m_renderInReflections = renderInReflections; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_renderInReflections = true;
    };
}
