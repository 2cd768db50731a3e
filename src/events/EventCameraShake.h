#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Starts the named camera shake.
    class EventCameraShake : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCameraShake, Event)

        EventCameraShake() = default;

        const StringID& getName() const { return m_name; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_name; // invalid by default
    };
}
