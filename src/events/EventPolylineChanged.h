#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A polyline's collision changed; extraRadius goes to the contact update.
    class EventPolylineChanged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPolylineChanged, Event)

        EventPolylineChanged() = default;

        float getExtraRadius() const { return m_extraRadius; }
        void setExtraRadius(float extraRadius) { m_extraRadius = extraRadius; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_extraRadius = 0.1f;
    };
}
