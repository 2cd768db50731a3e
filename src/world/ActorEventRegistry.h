#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/memory/MemoryId.h"
#include "core/object/ObjectFactory.h"

#include <cstdint>

namespace TYG
{
    class Event;
    class IEventListener;

    /// The listeners registered with one actor, per event class. Unlike the global event manager,
    /// it keeps a listener at most once along a class chain (registering for a base class takes it
    /// out of the derived classes) and removes without keeping the listeners' order.
    class ActorEventRegistry
    {
    public:
        using ListenerList = SafeArray<IEventListener*, 8, MemoryId::ID_SAFE_ARRAY>;

        struct RegisteredEvent
        {
            const ObjectFactory::ClassInfo* m_classInfo = nullptr; // from the "Event" factory; never null
            ListenerList m_listeners; // registration order, except that a removal moves the last one forward
            uint64_t m_createdAt = 0;     // change count when the entry was appended
            uint32_t m_dispatchMark = 0;  // id of the last dispatch that walked it
        };
        using RegisteredEventList = BaseSacVector<RegisteredEvent, MemoryId::ID_VECTOR>;

        /// Does nothing when the "Event" factory does not know the class.
        void registerEvent(uint32_t eventClassId, IEventListener* listener);
        /// As registerEvent, against the given factory (null: nothing is registered).
        void registerEvent(const ObjectFactory* factory, uint32_t eventClassId, IEventListener* listener);
        /// Takes the listener out of the first entry of the class or a derived class that holds it.
        void unregisterEvent(uint32_t eventClassId, IEventListener* listener);
        /// A null listener asks whether any entry of the class or a derived class exists.
        bool isEventRegistered(uint32_t eventClassId, const IEventListener* listener) const;
        bool isEventRegistered(const ObjectFactory* factory, uint32_t eventClassId, const IEventListener* listener) const;

        /// Sends the event to the listeners of every entry whose class the event is an instance of.
        /// Lists may change during the walk: what was appended is not reached, nothing is read past
        /// a list, and no listener receives the event twice. Returns whether `noted` received it.
        bool dispatch(Event* event, const IEventListener* noted = nullptr);

        /// Takes the listener's first occurrence out of every list (unordered); entries stay,
        /// even when emptied: the actor clears them all right after.
        void removeListenerFromAll(const IEventListener* listener);
        void clear() { m_entries.clear(); }
        const RegisteredEventList& getEntries() const { return m_entries; }

    private:
        static constexpr uint64_t kNoEntry = UINT64_MAX;

        /// Index of the entry of the class (one per class), or kNoEntry.
        uint64_t findEntry(const ObjectFactory::ClassInfo* classInfo) const;
        static bool removeListener(ListenerList& listeners, const IEventListener* listener);

        RegisteredEventList m_entries; // in the order the classes were first registered
        uint64_t m_changeCount = 0;    // bumped by every change, so a dispatch knows when lists moved
        uint32_t m_dispatchCount = 0;  // source of dispatch ids for the entries' marks
    };
}
