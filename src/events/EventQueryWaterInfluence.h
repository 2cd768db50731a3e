#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks for the point where water acts on the actor; unanswered, pos stays (0, 0).
    class EventQueryWaterInfluence : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryWaterInfluence, Event)

        EventQueryWaterInfluence() = default;

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_pos;
    };
}
