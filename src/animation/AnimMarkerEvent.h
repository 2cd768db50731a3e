#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Sent when a playing animation passes one of its markers. Least form: the marker's name.
    class AnimMarkerEvent : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMarkerEvent, Event)

    public:
        AnimMarkerEvent() = default;

        StringID getName() const { return m_name; }
        void setName(const StringID& name) { m_name = name; }

    private:
        StringID m_name; // invalid until a marker sets it
    };
}
