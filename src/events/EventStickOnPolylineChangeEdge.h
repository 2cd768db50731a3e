#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The sender, already stuck on the polyline, moved to another edge of it.
    class EventStickOnPolylineChangeEdge : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStickOnPolylineChangeEdge, Event)

        EventStickOnPolylineChangeEdge() = default;
        EventStickOnPolylineChangeEdge(const ObjectRef& sender, const ObjectRef& polyline, uint32_t edge,
                                       const Vec2d& pos, const Vec2d& speed, float weight)
            : Event(sender), m_polyline(polyline), m_edge(edge), m_weight(weight), m_pos(pos), m_speed(speed)
        {
        }

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu;
        float m_weight = 0.0f;
        Vec2d m_pos;
        Vec2d m_speed;
    };
}
