#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/template/StaticManager.h"

#include <cstdint>

namespace TYG
{
    class Event;

    /// Delivers events to linked children after a delay counted in game time.
    /// Least form: the two lists of delayed events; nothing is queued yet.
    class EventDelayHandler : public StaticManager<EventDelayHandler>
    {
    public:
        struct DelayedEvent
        {
            Event* m_event = nullptr; // a clone, owned by the list entry
            float m_elapsed = 0.0f;   // seconds since the entry became active
        };
        using DelayedEventList = vector<DelayedEvent, MemoryId::ID_VECTOR>;

        EventDelayHandler();
        /// Drops what is still queued, undelivered.
        ~EventDelayHandler();

        /// Advances the delays by dt seconds; once per game frame, not while the game is paused.
        void update(float dt);

        /// Frames the handler was advanced.
        uint32_t getUpdateCount() const { return m_updateCount; }

    private:
        DelayedEventList m_active;  // being timed
        DelayedEventList m_pending; // queued since the last update
        uint32_t m_updateCount = 0;
    };
}
