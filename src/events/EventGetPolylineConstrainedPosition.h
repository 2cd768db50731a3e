#pragma once

#include "core/object/ObjectRef.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks a swinging platform where the sender hangs; unanswered, edgeIndex stays 0xFFFFFFFF.
    class EventGetPolylineConstrainedPosition : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGetPolylineConstrainedPosition, Event)

        EventGetPolylineConstrainedPosition() = default;

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(ObjectRef polyline) { m_polyline = polyline; }
        uint32_t getEdgeIndex() const { return m_edgeIndex; }
        void setEdgeIndex(uint32_t edgeIndex) { m_edgeIndex = edgeIndex; }
        float getT() const { return m_t; }
        void setT(float t) { m_t = t; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edgeIndex = 0xFFFFFFFFu;
        float m_t = 0.0f; // parameter along the edge
    };
}
