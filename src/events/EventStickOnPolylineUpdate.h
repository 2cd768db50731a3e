#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Tells an actor on which polyline and edge it now stands (invalid and 0xFFFFFFFF after leaving).
    class EventStickOnPolylineUpdate : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStickOnPolylineUpdate, Event)

        EventStickOnPolylineUpdate() = default;
        EventStickOnPolylineUpdate(const ObjectRef& polyline, uint32_t edge, const Vec2d& speed)
            : m_polyline(polyline), m_edge(edge), m_speed(speed)
        {
        }

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu;
        Vec2d m_speed;
    };
}
