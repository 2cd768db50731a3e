#include "animation/ProceduralBoneComponent.h"

#include "animation/ProceduralBone.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void ProceduralBoneComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    const ProceduralBone* ProceduralBoneComponent::getBone(const StringID& id) const
    {
        // Read through the pointers: a bone renamed after registration is found under its new id.
        for (const ProceduralBone* bone : m_bones)
        {
            if (bone->getId() == id)
                return bone;
        }
        return nullptr;
    }

    void ProceduralBoneComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* ProceduralBoneComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) ProceduralBoneComponent;
    }
}
