#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// The game manager marks the named level visited and asks for a save.
    class EventLevelVisited : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventLevelVisited, Event)

        EventLevelVisited() = default;

        StringID getLevelName() const { return m_levelName; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_levelName; // invalid by default
    };
}
