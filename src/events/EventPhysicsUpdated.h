#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// The physics step moved the actor from startPos to endPos.
    class EventPhysicsUpdated : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPhysicsUpdated, Event)

        EventPhysicsUpdated() = default;
        EventPhysicsUpdated(const Vec2d& startPos, const Vec2d& endPos) : m_startPos(startPos), m_endPos(endPos) {}

        const Vec2d& getStartPos() const { return m_startPos; }
        void setStartPos(const Vec2d& startPos) { m_startPos = startPos; }
        const Vec2d& getEndPos() const { return m_endPos; }
        void setEndPos(const Vec2d& endPos) { m_endPos = endPos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_startPos;
        Vec2d m_endPos;
    };
}
