#include "animation/AnimPolylineEvent.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimPolylineEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
    }

    void AnimPolylineEvent::serializeCooked(ArchiveMemory& archive)
    {
        SuperClass::serializeCooked(archive);
        m_polylineId.serialize(archive);
    }
}
