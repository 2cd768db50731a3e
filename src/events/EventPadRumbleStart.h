#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Plays the named pad rumble on the main player's controller.
    class EventPadRumbleStart : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPadRumbleStart, Event)

        EventPadRumbleStart() = default;

        const StringID& getName() const { return m_name; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_name; // invalid by default
    };
}
