#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Suspends or resumes the tweening of the tween components of one group.
    class EventGroupAction : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGroupAction, Event)

        EventGroupAction() = default;

        int32_t getGroupIndex() const { return m_groupIndex; }
        const StringID& getGroupAction() const { return m_groupAction; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        // Neither field is in the data: read events match no group.
        int32_t m_groupIndex = -1;
        StringID m_groupAction; // invalid by default
    };
}
