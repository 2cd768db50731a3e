#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// An impulse on a swinging rope at edgeIndex and parameter t.
    class EventRopeSwingImpulse : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRopeSwingImpulse, Event)

        EventRopeSwingImpulse() = default;

        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(const ObjectRef& polyline) { m_polyline = polyline; }
        uint32_t getEdgeIndex() const { return m_edgeIndex; }
        void setEdgeIndex(uint32_t edgeIndex) { m_edgeIndex = edgeIndex; }
        float getT() const { return m_t; }
        void setT(float t) { m_t = t; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        const Vec2d& getImpulse() const { return m_impulse; }
        void setImpulse(const Vec2d& impulse) { m_impulse = impulse; }
        uint32_t getCharacterSize() const { return m_characterSize; }
        void setCharacterSize(uint32_t characterSize) { m_characterSize = characterSize; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_polyline;
        uint32_t m_edgeIndex = 0xFFFFFFFFu;
        float m_t = 0.0f;
        float m_weight = 0.0f;
        Vec2d m_impulse;
        uint32_t m_characterSize = 1u;
    };
}
