#include "frieze/Frise.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "world/ActorsManager.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kCheckpointWriteFlags = 0x08;
    }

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

    void Frise::storeSnapshot()
    {
        ActorsManager* manager = Singletons::get() != nullptr ? Singletons::get()->getActorsManager() : nullptr;
        ActorsManager::FriseDataContainer* container = manager != nullptr ? manager->getFriseDataContainer(this) : nullptr;
        if (container == nullptr || container->m_archive == nullptr)
            return;
        container->m_archive->rewindForWriting();
        CSerializerObjectBinary serializer;
        serializer.Init(container->m_archive, false);
        Serialize(&serializer, kCheckpointWriteFlags);
    }
}
