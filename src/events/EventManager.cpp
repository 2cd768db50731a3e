#include "events/EventManager.h"

#include "events/Event.h"
#include "events/IEventListener.h"

namespace TYG
{
    EventManager::RegisteredEvent* EventManager::findEntry(uint32_t classCRC)
    {
        for (uint64_t i = 0; i < m_entries.size(); ++i)
        {
            if (m_entries[i].classCRC == classCRC)
                return &m_entries[i];
        }
        return nullptr;
    }

    void EventManager::registerEvent(uint32_t classCRC, IEventListener* listener)
    {
        RegisteredEvent* entry = findEntry(classCRC);
        if (entry == nullptr)
        {
            // Appending may move the entries; running broadcasts address them by index.
            RegisteredEvent fresh;
            fresh.classCRC = classCRC;
            if (!m_entries.push_back(fresh))
                return;
            entry = &m_entries.back();
        }
        for (uint64_t i = 0; i < entry->listeners.size(); ++i)
        {
            if (entry->listeners[i].listener == listener)
                return;
        }
        entry->listeners.push_back(Listener{listener, m_nextSerial++});
    }

    void EventManager::unregisterEvent(uint32_t classCRC, IEventListener* listener)
    {
        for (uint64_t e = 0; e < m_entries.size(); ++e)
        {
            if (m_entries[e].classCRC != classCRC)
                continue;
            ListenerVector& listeners = m_entries[e].listeners;
            for (uint64_t i = 0; i < listeners.size(); ++i)
            {
                if (listeners[i].listener != listener)
                    continue;
                listeners.removeAt(i);
                // The listeners behind i moved down one place: a walk that already passed i
                // steps back with them, so that none is skipped or called twice.
                for (Cursor* cursor = m_innermost; cursor != nullptr; cursor = cursor->outer)
                {
                    if (cursor->entry == e && cursor->next > i)
                        --cursor->next;
                }
                return;
            }
            return;
        }
    }

    void EventManager::broadcastEvent(Event* event)
    {
        if (event == nullptr)
            return;
        // Entries and listeners added by the listeners of this broadcast wait for the next one.
        const uint64_t entryCount = m_entries.size();
        const uint64_t lastSerial = m_nextSerial - 1;
        Cursor cursor{0, 0, m_innermost};
        m_innermost = &cursor;
        for (uint64_t e = 0; e < entryCount; ++e)
        {
            if (!event->IsClassCRC(m_entries[e].classCRC))
                continue;
            cursor.entry = e;
            cursor.next = 0;
            // Bounds are read again each step: listeners may change the list (and the entry
            // storage may move) during any call.
            while (cursor.next < m_entries[e].listeners.size())
            {
                const Listener current = m_entries[e].listeners[cursor.next];
                ++cursor.next;
                if (current.listener != nullptr && current.serial <= lastSerial)
                    current.listener->onEvent(event);
            }
        }
        m_innermost = cursor.outer;
    }
}
