#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Switches the menus' pad cursor off (true) or on (false).
    class EventDisablePadCursor : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDisablePadCursor, Event)

        EventDisablePadCursor() = default;

        bool getIsDisabled() const { return m_isDisabled; }
        void setIsDisabled(bool isDisabled) { m_isDisabled = isDisabled; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isDisabled = false;
    };
}
