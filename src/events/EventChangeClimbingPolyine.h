#pragma once

#include "core/object/ObjectRef.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks a climber to move to another polyline. The class name keeps its historic spelling:
    /// it is the text its class id is made from.
    class EventChangeClimbingPolyine : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeClimbingPolyine, Event)

        static constexpr uint32_t kNoEdge = 0xFFFFFFFFu;

        EventChangeClimbingPolyine() = default;

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(ObjectRef polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        uint32_t getEdgeValue() const { return m_edgeValue; }
        void setEdgeValue(uint32_t edgeValue) { m_edgeValue = edgeValue; }

    private:
        // As the first fields of EventStickOnPolylineChangeEdge.
        ObjectRef m_polyline;      // invalid by default
        uint32_t m_edge = kNoEdge; // index on the polyline
        uint32_t m_edgeValue = 0;  // a further value for the edge; nothing sets it
    };
}
