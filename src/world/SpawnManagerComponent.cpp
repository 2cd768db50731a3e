#include "world/SpawnManagerComponent.h"

#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void SpawnManagerComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    void SpawnManagerComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* SpawnManagerComponent_Template::createComponent() const
    {
        // The categorised operator new never throws: it gives null when the heap is exhausted.
        return new (MemoryId::ID_COMPONENTS) SpawnManagerComponent;
    }
}
