#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A hanging sender moved to another edge or parameter t of the polyline.
    class EventHangUpdate : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHangUpdate, Event)

        EventHangUpdate() = default;

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdge() const { return m_edge; }
        void setEdge(uint32_t edge) { m_edge = edge; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }
        float getT() const { return m_t; }
        void setT(float t) { m_t = t; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu;
        float m_weight = 0.0f;
        Vec2d m_speed;
        float m_t = 0.0f;
    };
}
