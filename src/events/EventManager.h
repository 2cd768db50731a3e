#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "events/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The process-wide event channel: listeners register per event class id, and a broadcast
    /// reaches the listeners of the event's class and of each of its base classes, entry by
    /// entry in the order the class ids were first registered, listeners in registration order.
    /// Main thread only. Listeners may register, unregister and broadcast from inside onEvent.
    class EventManager
    {
    public:
        /// One registered listener. The serial orders registrations: a broadcast calls only
        /// listeners registered before it started.
        struct Listener
        {
            IEventListener* listener; // not owned; may be null (then never called)
            uint64_t serial;
        };
        using ListenerVector = vector<Listener, MemoryId::ID_VECTOR>;

        struct RegisteredEvent
        {
            uint32_t classCRC = 0;
            ListenerVector listeners; // registration order; a pointer stands at most once
        };
        using EntryVector = vector<RegisteredEvent, MemoryId::ID_VECTOR>;

        EventManager() = default;
        ~EventManager() = default;
        EventManager(const EventManager&) = delete;
        EventManager& operator=(const EventManager&) = delete;

        /// Adds the listener for the class id; nothing when it is there already.
        void registerEvent(uint32_t classCRC, IEventListener* listener);
        /// Removes the listener for the class id; nothing when it is not there. The entry stays.
        void unregisterEvent(uint32_t classCRC, IEventListener* listener);
        /// Delivers the event; the caller keeps ownership. Null is ignored.
        void broadcastEvent(Event* event);

        const EntryVector& getEntries() const { return m_entries; }

    private:
        // Where one running broadcast stands. Lives on that broadcast's stack; nested
        // broadcasts chain them so that an unregistration can keep every walk in place.
        struct Cursor
        {
            uint64_t entry;
            uint64_t next; // index of the next listener to call in that entry
            Cursor* outer;
        };

        RegisteredEvent* findEntry(uint32_t classCRC);

        EntryVector m_entries; // never shrinks while the manager lives
        uint64_t m_nextSerial = 1;
        Cursor* m_innermost = nullptr; // running broadcasts, innermost first
    };
}
