#include "animation/AnimMarkerEvent.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimMarkerEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_name);
        serializer->serializeVec2d(nullptr, m_position);
    }
}
