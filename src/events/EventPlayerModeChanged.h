#pragma once

#include "events/EventTrigger.h"

#include <cstdint>

namespace TYG
{
    /// A player changed mode; the activator names the player's actor.
    class EventPlayerModeChanged : public EventTrigger
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayerModeChanged, EventTrigger)

        EventPlayerModeChanged() = default;

        uint32_t getMode() const { return m_mode; }
        void setMode(uint32_t mode) { m_mode = mode; }
        uint32_t getPreviousMode() const { return m_previousMode; }
        void setPreviousMode(uint32_t previousMode) { m_previousMode = previousMode; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_mode = 0xFFFFFFFFu;
        uint32_t m_previousMode = 0xFFFFFFFFu; // never in data
    };
}
