#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Pauses (true) or resumes (false) the object that receives it.
    class EventPause : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPause, Event)

        EventPause() = default;
        explicit EventPause(bool pause) : m_pause(pause) {}

        bool getPause() const { return m_pause; }
        void setPause(bool pause) { m_pause = pause; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_pause = true;
    };
}
