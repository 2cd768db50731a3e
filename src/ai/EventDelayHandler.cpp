#include "ai/EventDelayHandler.h"

#include "events/Event.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kReservedEntries = 10;

        void deleteEvents(EventDelayHandler::DelayedEventList& list)
        {
            for (EventDelayHandler::DelayedEvent& entry : list)
            {
                delete entry.m_event;
                entry.m_event = nullptr;
            }
            list.clear();
        }
    }

    EventDelayHandler::EventDelayHandler()
    {
        m_active.reserve(kReservedEntries);
        m_pending.reserve(kReservedEntries);
    }

    EventDelayHandler::~EventDelayHandler()
    {
        deleteEvents(m_pending);
        deleteEvents(m_active);
    }

    void EventDelayHandler::update(float)
    {
        // Nothing can be queued yet, so there is no delay to advance.
        ++m_updateCount;
    }
}
