#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Moves the actor to pos and sticks it on edge edgeIndex of polyline.
    class EventForceStickOnEdge : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventForceStickOnEdge, Event)

        EventForceStickOnEdge() = default;

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        ObjectRef getPolyline() const { return m_polyline; }
        void setPolyline(ObjectRef polyline) { m_polyline = polyline; }
        uint32_t getEdgeIndex() const { return m_edgeIndex; }
        void setEdgeIndex(uint32_t edgeIndex) { m_edgeIndex = edgeIndex; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_pos;
        ObjectRef m_polyline;
        uint32_t m_edgeIndex = 0xFFFFFFFFu; // 0xFFFFFFFF: no edge
    };
}
