#include "animation/AnimGameplayEvent.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimGameplayEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_boolValue);
    }

    void AnimGameplayEvent::serializeCooked(ArchiveMemory& archive)
    {
        SuperClass::serializeCooked(archive);
        archive.serialize(m_floatValue);
    }
}
