#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Tells an actor to let go of polyLine; an invalid polyLine and edge 0xFFFFFFFF match any polyline.
    class EventDetach : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDetach, Event)

        EventDetach() = default;
        EventDetach(const ObjectRef& polyLine, uint32_t edge) : m_polyLine(polyLine), m_edge(edge) {}

        ObjectRef getPolyLine() const { return m_polyLine; }
        void setPolyLine(const ObjectRef& polyLine) { m_polyLine = polyLine; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyLine;
        uint32_t m_edge = 0xFFFFFFFFu;
    };
}
