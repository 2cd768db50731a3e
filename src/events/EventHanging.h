#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The sender starts (hanging true) or stops hanging from an edge of a polyline at parameter t.
    class EventHanging : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHanging, Event)

        EventHanging() = default;
        EventHanging(const ObjectRef& sender, const ObjectRef& hangObject, const ObjectRef& polyline, uint32_t edge,
                     const Vec2d& speed, bool hanging, uint32_t characterSize, float weight, float t)
            : Event(sender), m_hangObject(hangObject), m_polyline(polyline), m_edge(edge), m_weight(weight),
              m_speed(speed), m_t(t), m_characterSize(characterSize), m_hanging(hanging)
        {
        }

        ObjectRef getHangObject() const { return m_hangObject; }
        void setHangObject(const ObjectRef& hangObject) { m_hangObject = hangObject; }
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
        uint32_t getCharacterSize() const { return m_characterSize; }
        void setCharacterSize(uint32_t characterSize) { m_characterSize = characterSize; }
        bool isHanging() const { return m_hanging; }
        void setHanging(bool hanging) { m_hanging = hanging; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_hangObject;
        ObjectRef m_polyline;
        uint32_t m_edge = 0xFFFFFFFFu;
        float m_weight = 0.0f;
        Vec2d m_speed;
        float m_t = 0.0f;
        uint32_t m_characterSize = 1u;
        bool m_hanging = false;
    };
}
