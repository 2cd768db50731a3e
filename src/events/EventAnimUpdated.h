#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The actor's animation has just been updated.
    class EventAnimUpdated : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAnimUpdated, Event)

        EventAnimUpdated() = default;
        explicit EventAnimUpdated(float dt) : m_dt(dt) {}

        float getDt() const { return m_dt; }
        void setDt(float dt) { m_dt = dt; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_dt = 0.0f; // seconds
    };
}
