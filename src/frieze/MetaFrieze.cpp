#include "frieze/MetaFrieze.h"

#include "core/memory/Memory.h"

namespace TYG
{
    MetaFrieze::MetaFrieze()
    {
        setObjectType(eMetaFrieze);
    }

    MetaFrieze::~MetaFrieze() = default;

    void* MetaFrieze::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, static_cast<MemoryId::TYG_ALLOCATOR_IDS>(65));
    }

    void MetaFrieze::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void MetaFrieze::operator delete(void* block) noexcept { Memory::free(block); }

    void MetaFrieze::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        Pickable::SerializeImpl(serializer, flags);
    }
}
