#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Names the checkpoint actor to which the players are moved.
    class EventTeleportToCheckpoint : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTeleportToCheckpoint, Event)

        EventTeleportToCheckpoint() = default;

        Actor* getCheckpoint() const { return m_checkpoint; }
        void setCheckpoint(Actor* checkpoint) { m_checkpoint = checkpoint; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Actor* m_checkpoint = nullptr; // not owned; null by default
    };
}
