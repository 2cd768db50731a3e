#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Sets or toggles a pickable's flip; values other than those of ForceDirection change nothing.
    class EventFlip : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventFlip, Event)

        enum ForceDirection : int32_t
        {
            ForceDirection_NotFlipped = 0,
            ForceDirection_Flipped = 1,
            ForceDirection_Toggle = 2,
        };

        EventFlip() = default;

        ForceDirection getForceDirection() const { return m_forceDirection; }
        void setForceDirection(ForceDirection forceDirection) { m_forceDirection = forceDirection; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ForceDirection m_forceDirection = ForceDirection_Toggle; // may hold any value read from data
    };
}
