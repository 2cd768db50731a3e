#pragma once

#include "core/memory/MemoryId.h"
#include "world/ActorEventRegistry.h"
#include "world/Fwd.h"
#include "world/Pickable.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// A pickable built from an ordered list of components and a data template. Least form:
    /// the class identity and allocation; components and lifecycle come with the actor's own work.
    class Actor : public Pickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Actor, Pickable)

    public:
        Actor();
        ~Actor() override;

        // Every actor comes from the actors' pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;
        // Placement creation into a serializer's preallocated block.
        static void* operator new(std::size_t size, void* buffer) noexcept;
        static void operator delete(void* block, void* buffer) noexcept;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        // ---------------------------------------------------------------- events
        using RegisteredEvent = ActorEventRegistry::RegisteredEvent;

        /// Registers the listener for the event class and, through it, its derived classes.
        /// Nothing happens when the "Event" factory does not know the class.
        void registerEvent(uint32_t eventClassId, IEventListener* listener);
        void unregisterEvent(uint32_t eventClassId, IEventListener* listener);
        bool isEventRegistered(uint32_t eventClassId, IEventListener* listener) const;
        /// The pickable's handling, then (unless destruction was requested) the listeners.
        void onEvent(Event* event) override;
        /// Drops every entry; called on destruction once components took their listeners out.
        void clearRegisteredEvents() { m_eventRegistry.clear(); }
        const ActorEventRegistry& getEventRegistry() const { return m_eventRegistry; }

    private:
        ActorEventRegistry m_eventRegistry;
    };
}
