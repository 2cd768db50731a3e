#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The owner dies; receivers that should only be disabled are told so.
    class EventDie : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDie, Event)

        EventDie() = default;

        bool isDisableOnly() const { return m_disableOnly; }
        void setDisableOnly(bool disableOnly) { m_disableOnly = disableOnly; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_disableOnly = false;
    };
}
