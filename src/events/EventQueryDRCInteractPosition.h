#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks a touch-interactive actor for its interaction point; unanswered, position keeps its value.
    class EventQueryDRCInteractPosition : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryDRCInteractPosition, Event)

        EventQueryDRCInteractPosition() = default;

        const Vec2d& getPosition() const { return m_position; }
        void setPosition(const Vec2d& position) { m_position = position; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_position;
    };
}
