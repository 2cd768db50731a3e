#include "events/EventChangePatch.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventChangePatch::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_clear);
        serializer->serializeStringID(nullptr, m_boneId);
        serializer->serializeStringID(nullptr, m_patchId);
    }
}
