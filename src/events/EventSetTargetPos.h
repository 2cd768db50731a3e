#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// Gives an AI action the position to aim at; the receiver takes its own depth.
    class EventSetTargetPos : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetTargetPos, Event)

        EventSetTargetPos() = default;

        const Vec2d& getTargetPos() const { return m_targetPos; }
        void setTargetPos(const Vec2d& targetPos) { m_targetPos = targetPos; }

    private:
        Vec2d m_targetPos;
    };
}
