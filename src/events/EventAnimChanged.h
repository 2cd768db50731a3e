#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// An animation with this friendly name started on the sending actor.
    class EventAnimChanged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAnimChanged, Event)

        EventAnimChanged() = default;
        explicit EventAnimChanged(const StringID& animFriendly) : m_animFriendly(animFriendly) {}

        const StringID& getAnimFriendly() const { return m_animFriendly; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_animFriendly; // not in the data: read events carry the invalid name
    };
}
