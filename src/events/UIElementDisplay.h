#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Shows or hides a UI element; created from data only.
    class UIElementDisplay : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(UIElementDisplay, Event)

        UIElementDisplay() = default;

        StringID getElementId() const { return m_elementId; }
        bool getDisplay() const { return m_display; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_elementId;
        bool m_display = false;
    };
}
