#include "events/EventTriggerTag.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventTriggerTag::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_tag);
        serializer->serializeU32(nullptr, m_tagValue);
    }
}
