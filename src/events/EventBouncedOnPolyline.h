#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Something bounced on edge edgeIndex of polyline poly in direction dir.
    class EventBouncedOnPolyline : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBouncedOnPolyline, Event)

        EventBouncedOnPolyline() = default;

        ObjectRef getPoly() const { return m_poly; }
        void setPoly(ObjectRef poly) { m_poly = poly; }
        uint32_t getEdgeIndex() const { return m_edgeIndex; }
        void setEdgeIndex(uint32_t edgeIndex) { m_edgeIndex = edgeIndex; }
        const Vec2d& getDir() const { return m_dir; }
        void setDir(const Vec2d& dir) { m_dir = dir; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_poly;
        uint32_t m_edgeIndex = 0xFFFFFFFFu; // 0xFFFFFFFF: no edge
        Vec2d m_dir;
    };
}
