#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The sequence player's new playing speed.
    class EventSequenceSpeedChange : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceSpeedChange, Event)

        EventSequenceSpeedChange() = default;

        float getSpeed() const { return m_speed; }
        void setSpeed(float speed) { m_speed = speed; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_speed = 1.0f;
    };
}
