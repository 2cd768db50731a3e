#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks whether the actor's FX controller is playing.
    class EventQueryIsPlayingFX : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryIsPlayingFX, Event)

        EventQueryIsPlayingFX() = default;

        bool getIsPlayingFX() const { return m_isPlayingFX; }
        void setIsPlayingFX(bool isPlayingFX) { m_isPlayingFX = isPlayingFX; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isPlayingFX = false;
    };
}
