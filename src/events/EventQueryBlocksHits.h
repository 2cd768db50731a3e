#pragma once

#include "core/containers/Fwd.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    struct SCollidableContact;

    /// Asks whether the receiver blocks a hit that touches it through contacts.
    class EventQueryBlocksHits : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryBlocksHits, Event)

        using Contacts = FixedArray<SCollidableContact, 31u>;

        EventQueryBlocksHits() = default;

        bool getCanBlockHits() const { return m_canBlockHits; }
        void setCanBlockHits(bool canBlockHits) { m_canBlockHits = canBlockHits; }
        uint32_t getCurrentPunchHitLevel() const { return m_currentPunchHitLevel; }
        void setCurrentPunchHitLevel(uint32_t level) { m_currentPunchHitLevel = level; }
        const Contacts* getContacts() const { return m_contacts; }
        void setContacts(const Contacts* contacts) { m_contacts = contacts; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_canBlockHits = false;
        uint32_t m_currentPunchHitLevel = 0;
        const Contacts* m_contacts = nullptr; // the sender's contacts; not owned, null allowed
    };
}
