#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A trigger addressed by a tag.
    class EventTriggerTag : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTriggerTag, Event)

        EventTriggerTag() = default;

        StringID getTag() const { return m_tag; }
        void setTag(StringID tag) { m_tag = tag; }
        uint32_t getTagValue() const { return m_tagValue; }
        void setTagValue(uint32_t tagValue) { m_tagValue = tagValue; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_tag; // invalid by default
        uint32_t m_tagValue = 0xFFFFFFFFu;
    };
}
