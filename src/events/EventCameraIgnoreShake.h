#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The camera controller manager stores the flag as its ignore-shake state.
    class EventCameraIgnoreShake : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCameraIgnoreShake, Event)

        EventCameraIgnoreShake() = default;

        bool getIgnoreShake() const { return m_ignoreShake; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_ignoreShake = true;
    };
}
