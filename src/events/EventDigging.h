#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// One digging stroke from startPos to endPos with radius, at depth.
    class EventDigging : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDigging, Event)

        EventDigging() = default;
        EventDigging(bool isDigging, const Vec2d& startPos, const Vec2d& endPos, float depth, float radius)
            : m_isDigging(isDigging), m_startPos(startPos), m_endPos(endPos), m_depth(depth), m_radius(radius)
        {
        }

        bool getIsDigging() const { return m_isDigging; }
        const Vec2d& getStartPos() const { return m_startPos; }
        const Vec2d& getEndPos() const { return m_endPos; }
        float getDepth() const { return m_depth; }
        float getRadius() const { return m_radius; }

        /// Only the Event part: strokes are made at run time.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isDigging = false;
        Vec2d m_startPos;
        Vec2d m_endPos;
        float m_depth = 0.0f;
        float m_radius = 0.0f;
    };
}
