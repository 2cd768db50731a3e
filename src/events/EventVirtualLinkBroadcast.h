#pragma once

#include "core/object/ActorRef.h"
#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Carries broadcastEvent over the virtual-link channel channelID from emitter to the receivers.
    class EventVirtualLinkBroadcast : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventVirtualLinkBroadcast, Event)

        EventVirtualLinkBroadcast() = default;
        EventVirtualLinkBroadcast(ActorRef emitter, const StringID& channelID, Event* broadcastEvent)
            : m_emitter(emitter), m_channelID(channelID), m_broadcastEvent(broadcastEvent)
        {
        }

        ActorRef getEmitter() const { return m_emitter; }
        const StringID& getChannelID() const { return m_channelID; }
        Event* getBroadcastEvent() const { return m_broadcastEvent; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ActorRef m_emitter;                  // invalid by default
        StringID m_channelID;                // invalid by default
        Event* m_broadcastEvent = nullptr;   // not owned; null: nothing to pass on
    };
}
