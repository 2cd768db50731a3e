#pragma once

#include "events/Event.h"
#include "physics/SCollidableContact.h"

namespace TYG
{
    /// Tells a stim's sender that its stim touched the notifying actor, through contact.
    class EventStimNotify : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStimNotify, Event)

        EventStimNotify() = default;

        const SCollidableContact& getContact() const { return m_contact; }
        void setContact(SCollidableContact contact) { m_contact = contact; }

        /// Only the Event part: the contact stays out of the data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        SCollidableContact m_contact;
    };
}
