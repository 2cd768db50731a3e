#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks an actor's components whether a text box background may resize; any of them may answer false.
    class EventQueryBackgroundBoxResizeAllowed : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryBackgroundBoxResizeAllowed, Event)

        EventQueryBackgroundBoxResizeAllowed() = default;

        bool getIsResizeAllowed() const { return m_isResizeAllowed; }
        void setIsResizeAllowed(bool isResizeAllowed) { m_isResizeAllowed = isResizeAllowed; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isResizeAllowed = true;
    };
}
