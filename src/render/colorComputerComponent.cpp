#include "render/colorComputerComponent.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void colorComputerComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, 0xC3u))
        {
            serializer->SerializeField(nullptr, m_boundA, flags);
            serializer->SerializeField(nullptr, m_boundB, flags);
            serializer->SerializeField(nullptr, m_colorA, flags);
            serializer->SerializeField(nullptr, m_colorB, flags);
            serializer->SerializeField(nullptr, m_mode, flags);
        }
    }

    void colorComputerComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* colorComputerComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) colorComputerComponent;
    }
}
