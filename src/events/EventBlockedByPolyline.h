#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The actor was blocked by an edge of a polyline.
    class EventBlockedByPolyline : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBlockedByPolyline, Event)

        EventBlockedByPolyline() = default;
        EventBlockedByPolyline(const ObjectRef& polyline, uint32_t edge, const Vec2d& speed, const Vec2d& contact,
                               const Vec2d& pos)
            : m_polyline(polyline), m_edge(edge), m_speed(speed), m_contact(contact), m_pos(pos)
        {
        }

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }
        const Vec2d& getContact() const { return m_contact; }
        void setContact(const Vec2d& contact) { m_contact = contact; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu;
        Vec2d m_speed;
        Vec2d m_contact;
        Vec2d m_pos;
    };
}
