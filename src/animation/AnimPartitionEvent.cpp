#include "animation/AnimPartitionEvent.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimPartitionEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
    }

    void AnimPartitionEvent::serializeCooked(ArchiveMemory& archive)
    {
        SuperClass::serializeCooked(archive);
        archive.serialize(m_partitionValue);
    }
}
