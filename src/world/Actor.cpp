#include "world/Actor.h"

#include "core/memory/Memory.h"
#include "events/Event.h"

namespace TYG
{
    namespace
    {
        constexpr MemoryId::TYG_ALLOCATOR_IDS kActorMemoryId = static_cast<MemoryId::TYG_ALLOCATOR_IDS>(53);
    }

    Actor::Actor()
    {
        setObjectType(eActor);
    }

    Actor::~Actor() = default;

    void* Actor::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, kActorMemoryId);
    }

    void Actor::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Actor::operator delete(void* block) noexcept { Memory::free(block); }
    void* Actor::operator new(std::size_t, void* buffer) noexcept { return buffer; }
    void Actor::operator delete(void*, void*) noexcept {}

    void Actor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        Pickable::SerializeImpl(serializer, flags);
    }

    void Actor::registerEvent(uint32_t eventClassId, IEventListener* listener)
    {
        m_eventRegistry.registerEvent(eventClassId, listener);
    }

    void Actor::unregisterEvent(uint32_t eventClassId, IEventListener* listener)
    {
        m_eventRegistry.unregisterEvent(eventClassId, listener);
    }

    bool Actor::isEventRegistered(uint32_t eventClassId, IEventListener* listener) const
    {
        return m_eventRegistry.isEventRegistered(eventClassId, listener);
    }

    void Actor::onEvent(Event* event)
    {
        if (event == nullptr)
            return;
        Pickable::onEvent(event);
        if (isDestructionRequested())
            return;
        m_eventRegistry.dispatch(event);
    }
}
