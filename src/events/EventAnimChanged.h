#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// The sending actor's animation with this friendly name stopped playing: the light
    /// component sends one for each entry it drops when a requested animation starts.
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
