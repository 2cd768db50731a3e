#include "world/Actor.h"

#include "core/memory/Memory.h"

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
}
