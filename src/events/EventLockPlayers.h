#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Locks (lock true) or releases the players.
    class EventLockPlayers : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventLockPlayers, Event)

        EventLockPlayers() = default;
        explicit EventLockPlayers(bool lock) : m_lock(lock) {}

        bool getLock() const { return m_lock; }
        void setLock(bool lock) { m_lock = lock; }
        bool getStopPlayers() const { return m_stopPlayers; }
        void setStopPlayers(bool stopPlayers) { m_stopPlayers = stopPlayers; }
        bool getStopInputs() const { return m_stopInputs; }
        void setStopInputs(bool stopInputs) { m_stopInputs = stopInputs; }
        bool getForceRevive() const { return m_forceRevive; }
        void setForceRevive(bool forceRevive) { m_forceRevive = forceRevive; }
        bool getFromCine() const { return m_fromCine; }
        void setFromCine(bool fromCine) { m_fromCine = fromCine; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_lock = true;
        bool m_stopPlayers = false;
        bool m_stopInputs = true;
        bool m_forceRevive = false;
        bool m_fromCine = false; // set by the cinematic manager only; never in data
    };
}
