#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// A network element id; created from data only.
    class EventLAN_GPE : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventLAN_GPE, Event)

        EventLAN_GPE() = default;

        StringID getId() const { return m_id; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_id;
    };
}
