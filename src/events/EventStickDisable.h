#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A polyline-sticking body disables (true) or enables again (false) its sticking.
    class EventStickDisable : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStickDisable, Event)

        EventStickDisable() = default;

        bool getDisable() const { return m_disable; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_disable = true;
    };
}
