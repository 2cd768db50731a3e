#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Preparation request for an actor entering a sequence.
    class EventSequenceActorPrepare : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceActorPrepare, Event)

        EventSequenceActorPrepare() = default;

        bool getLockInput() const { return m_lockInput; }
        void setLockInput(bool lockInput) { m_lockInput = lockInput; }
        float getFriction() const { return m_friction; }
        void setFriction(float friction) { m_friction = friction; }
        bool getRevive() const { return m_revive; }
        void setRevive(bool revive) { m_revive = revive; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_lockInput = true;
        float m_friction = 1.0f;
        bool m_revive = false;
    };
}
