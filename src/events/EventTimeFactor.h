#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Time factors for the receiving actor and for the world; 0 leaves the actor's unchanged.
    class EventTimeFactor : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTimeFactor, Event)

        EventTimeFactor() = default;

        float getActorTimeFactor() const { return m_actorTimeFactor; }
        void setActorTimeFactor(float actorTimeFactor) { m_actorTimeFactor = actorTimeFactor; }
        float getWorldTimeFactor() const { return m_worldTimeFactor; }
        void setWorldTimeFactor(float worldTimeFactor) { m_worldTimeFactor = worldTimeFactor; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_actorTimeFactor = 0.0f;
        float m_worldTimeFactor = 0.0f;
    };
}
