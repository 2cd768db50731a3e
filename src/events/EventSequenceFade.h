#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks the game manager for a full-screen fade in (fadeIn) or out with the named fade screen.
    class EventSequenceFade : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceFade, Event)

        EventSequenceFade() = default;

        bool isFadeIn() const { return m_fadeIn; }
        const StringID& getName() const { return m_name; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_fadeIn = false;
        StringID m_name; // invalid by default: no fade screen
    };
}
