#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Tells a hitter that its hit was taken.
    class EventHitSuccessful : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventHitSuccessful, Event)

        EventHitSuccessful() = default;

        bool getIsDead() const { return m_isDead; }
        void setIsDead(bool isDead) { m_isDead = isDead; }
        bool getHasBeenDamaged() const { return m_hasBeenDamaged; }
        void setHasBeenDamaged(bool hasBeenDamaged) { m_hasBeenDamaged = hasBeenDamaged; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isDead = false;
        bool m_hasBeenDamaged = true;
    };
}
