#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Whether a masking menu is shown above the UI.
    class EventUiMask : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventUiMask, Event)

        EventUiMask() = default;
        explicit EventUiMask(bool isMasked) : m_isMasked(isMasked) {}

        bool getIsMasked() const { return m_isMasked; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isMasked = false;
    };
}
