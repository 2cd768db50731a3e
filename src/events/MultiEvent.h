#pragma once

#include "core/containers/BaseSacVector.h"
#include "events/Event.h"

namespace TYG
{
    /// Events sent together, as one. Owns the events of its list.
    class MultiEvent : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(MultiEvent, Event)

    public:
        using EventList = vector<Event*, MemoryId::ID_VECTOR>;

        MultiEvent() = default;
        // The list owns its events: a copy would delete them twice.
        MultiEvent(const MultiEvent&) = delete;
        MultiEvent& operator=(const MultiEvent&) = delete;
        /// Deletes every event of the list, nested lists included, without recursing per level.
        ~MultiEvent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// Owned events, in sending order; null slots are allowed and skipped by receivers.
        EventList& getEventList() { return m_eventList; }
        const EventList& getEventList() const { return m_eventList; }

    private:
        EventList m_eventList;
    };
}
