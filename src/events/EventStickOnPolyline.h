#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// An actor (the sender) sticks on an edge of a polyline or leaves it (sticked false).
    class EventStickOnPolyline : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStickOnPolyline, Event)

        EventStickOnPolyline() = default;
        EventStickOnPolyline(const ObjectRef& sender, const ObjectRef& polyline, uint32_t edge, const Vec2d& pos,
                             const Vec2d& speed, bool sticked, float edgeDist, float weight)
            : Event(sender), m_polyline(polyline), m_edge(edge), m_edgeDist(edgeDist), m_weight(weight), m_pos(pos),
              m_speed(speed), m_sticked(sticked)
        {
        }

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        float getEdgeDist() const { return m_edgeDist; }
        void setEdgeDist(float edgeDist) { m_edgeDist = edgeDist; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }
        bool isSticked() const { return m_sticked; }
        void setSticked(bool sticked) { m_sticked = sticked; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu; // 0xFFFFFFFF means none
        float m_edgeDist = 0.0f;       // distance from the start of the edge
        float m_weight = 0.0f;
        Vec2d m_pos;
        Vec2d m_speed;
        bool m_sticked = false;
    };
}
