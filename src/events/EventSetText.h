#pragma once

#include "core/localisation/SmartLocId.h"
#include "core/string/String8.h"
#include "events/Event.h"

namespace TYG
{
    /// Replaces the text of the receiving text boxes.
    class EventSetText : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetText, Event)

        EventSetText() = default;

        /// The display text of the label (a new string).
        String8 getText() const { return m_text.getText(); }
        const SmartLocId& getLabel() const { return m_text; }
        void setLabel(const SmartLocId& text) { m_text = text; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        SmartLocId m_text;
    };
}
