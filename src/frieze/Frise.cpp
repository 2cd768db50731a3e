#include "frieze/Frise.h"

#include "core/memory/Memory.h"

namespace TYG
{
    Frise::Frise()
    {
        setObjectType(eFrise);
    }

    Frise::~Frise() = default;

    void* Frise::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, MemoryId::ID_FRIEZE);
    }

    void Frise::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Frise::operator delete(void* block) noexcept { Memory::free(block); }

    void Frise::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        Pickable::SerializeImpl(serializer, flags);
    }
}
