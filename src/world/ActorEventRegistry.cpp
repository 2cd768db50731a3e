#include "world/ActorEventRegistry.h"

#include "events/Event.h"
#include "events/IEventListener.h"

namespace TYG
{
    namespace
    {
        // Listeners already called by one dispatch; kept on the stack for the usual few.
        class CalledListeners
        {
        public:
            void add(const IEventListener* listener)
            {
                if (m_count < kInline)
                    m_inline[m_count++] = listener;
                else
                    m_more.push_back(listener);
            }
            bool contains(const IEventListener* listener) const
            {
                for (uint32_t i = 0; i < m_count; ++i)
                    if (m_inline[i] == listener)
                        return true;
                for (uint64_t i = 0; i < m_more.size(); ++i)
                    if (m_more[i] == listener)
                        return true;
                return false;
            }

        private:
            static constexpr uint32_t kInline = 32;
            const IEventListener* m_inline[kInline];
            uint32_t m_count = 0;
            BaseSacVector<const IEventListener*, MemoryId::ID_VECTOR> m_more;
        };
    }

    void ActorEventRegistry::removeListenerFromAll(const IEventListener* listener)
    {
        for (uint64_t i = 0; i < m_entries.size(); ++i)
            removeListener(m_entries[i].m_listeners, listener);
    }

    bool ActorEventRegistry::removeListener(ListenerList& listeners, const IEventListener* listener)
    {
        for (uint32_t i = 0; i < listeners.size(); ++i)
        {
            if (listeners[i] == listener)
            {
                listeners.eraseNoOrder(i);
                return true;
            }
        }
        return false;
    }

    void ActorEventRegistry::registerEvent(uint32_t eventClassId, IEventListener* listener)
    {
        registerEvent(getEventFactory(), eventClassId, listener);
    }

    void ActorEventRegistry::registerEvent(const ObjectFactory* factory, uint32_t eventClassId, IEventListener* listener)
    {
        if (factory == nullptr)
            return;
        const ObjectFactory::ClassInfo* info = factory->GetClassInfo(eventClassId);
        if (info == nullptr || info->isClassCRCFunction == nullptr)
            return;

        constexpr uint64_t kNone = UINT64_MAX;
        uint64_t target = kNone;
        for (uint64_t i = 0; i < m_entries.size();)
        {
            RegisteredEvent& entry = m_entries[i];
            const uint32_t entryId = entry.m_classInfo->classCRC;
            if (entryId == eventClassId)
            {
                target = i;
            }
            else if (info->isClassCRCFunction(entryId))
            {
                // Already reached through a base class: it would otherwise receive events twice.
                if (entry.m_listeners.find(listener) >= 0)
                    return;
            }
            else if (entry.m_classInfo->isClassCRCFunction(eventClassId))
            {
                if (removeListener(entry.m_listeners, listener))
                {
                    ++m_changeCount;
                    if (entry.m_listeners.empty())
                    {
                        if (target != kNone && target > i)
                            --target;
                        m_entries.erase(m_entries.begin() + i);
                        continue;
                    }
                }
            }
            ++i;
        }

        if (target == kNone)
        {
            target = m_entries.size();
            RegisteredEvent* entry = m_entries.emplace_back();
            if (entry == nullptr)
                return;
            entry->m_classInfo = info;
            entry->m_createdAt = ++m_changeCount;
        }
        ListenerList& listeners = m_entries[target].m_listeners;
        if (listeners.find(listener) < 0 && listeners.push_back(listener))
            ++m_changeCount;
    }

    void ActorEventRegistry::unregisterEvent(uint32_t eventClassId, IEventListener* listener)
    {
        for (uint64_t i = 0; i < m_entries.size(); ++i)
        {
            RegisteredEvent& entry = m_entries[i];
            if (!entry.m_classInfo->isClassCRCFunction(eventClassId))
                continue;
            if (!removeListener(entry.m_listeners, listener))
                continue;
            ++m_changeCount;
            if (entry.m_listeners.empty())
                m_entries.erase(m_entries.begin() + i);
            return;
        }
    }

    bool ActorEventRegistry::isEventRegistered(uint32_t eventClassId, const IEventListener* listener) const
    {
        return isEventRegistered(getEventFactory(), eventClassId, listener);
    }

    bool ActorEventRegistry::isEventRegistered(const ObjectFactory* factory, uint32_t eventClassId,
                                               const IEventListener* listener) const
    {
        if (factory == nullptr || factory->GetClassInfo(eventClassId) == nullptr)
            return false;
        for (uint64_t i = 0; i < m_entries.size(); ++i)
        {
            const RegisteredEvent& entry = m_entries[i];
            if (!entry.m_classInfo->isClassCRCFunction(eventClassId))
                continue;
            if (listener == nullptr)
                return true;
            for (uint32_t j = 0; j < entry.m_listeners.size(); ++j)
                if (entry.m_listeners[j] == listener)
                    return true;
        }
        return false;
    }

    uint64_t ActorEventRegistry::findEntry(const ObjectFactory::ClassInfo* classInfo) const
    {
        for (uint64_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].m_classInfo == classInfo)
                return i;
        return kNoEntry;
    }

    bool ActorEventRegistry::dispatch(Event* event, const IEventListener* noted)
    {
        if (event == nullptr)
            return false;
        bool notedReceived = false;
        const uint64_t startChangeCount = m_changeCount;
        const uint32_t mark = ++m_dispatchCount;
        CalledListeners called;

        // Lists may shrink, grow or move while a listener runs: every step indexes afresh and checks
        // the live size. Entries appended during the walk are not reached (as if the count had been
        // read once); an erase slides later entries back, so after any change the walk restarts and
        // skips the entries it already marked.
        for (uint64_t i = 0; i < m_entries.size(); ++i)
        {
            RegisteredEvent& entry = m_entries[i];
            if (entry.m_dispatchMark == mark || entry.m_createdAt > startChangeCount)
                continue;
            entry.m_dispatchMark = mark;
            if (!event->IsClassCRC(entry.m_classInfo->classCRC))
                continue;
            const ObjectFactory::ClassInfo* classInfo = entry.m_classInfo;
            const uint64_t changeCountBefore = m_changeCount;
            const uint32_t listenerCount = entry.m_listeners.size();
            for (uint32_t j = 0; j < listenerCount; ++j)
            {
                if (i >= m_entries.size() || m_entries[i].m_classInfo != classInfo)
                {
                    // An earlier entry was erased and this one slid back, or this one was erased.
                    i = findEntry(classInfo);
                    if (i == kNoEntry)
                        break;
                }
                const ListenerList& listeners = m_entries[i].m_listeners;
                if (j >= listeners.size())
                    break;
                IEventListener* listener = listeners[j];
                // Without a change no listener can appear twice along the event's class chain;
                // after one, a listener moved forward or registered again may be met again.
                if (m_changeCount != startChangeCount && called.contains(listener))
                    continue;
                called.add(listener);
                if (listener == noted)
                    notedReceived = true;
                listener->onEvent(event);
            }
            if (m_changeCount != changeCountBefore)
                i = kNoEntry; // restart from the first entry: ++i wraps to 0
        }
        return notedReceived;
    }
}
