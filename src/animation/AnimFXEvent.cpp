#include "animation/AnimFXEvent.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimFXEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
    }

    void AnimFXEvent::serializeCooked(ArchiveMemory& archive)
    {
        SuperClass::serializeCooked(archive);
        archive.serialize(m_action);
    }
}
