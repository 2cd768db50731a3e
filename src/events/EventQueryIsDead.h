#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks an actor whether it is dead; unanswered, it stays alive at the origin.
    class EventQueryIsDead : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryIsDead, Event)

        EventQueryIsDead() = default;

        bool getIsDead() const { return m_isDead; }
        void setIsDead(bool isDead) { m_isDead = isDead; }
        const Vec3d& getDeathPos() const { return m_deathPos; }
        void setDeathPos(const Vec3d& deathPos) { m_deathPos = deathPos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isDead = false;
        Vec3d m_deathPos{0.0f, 0.0f, 0.0f};
    };
}
