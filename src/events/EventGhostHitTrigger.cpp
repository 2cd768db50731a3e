#include "events/EventGhostHitTrigger.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventGhostHitTrigger::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_flag1);
        serializer->serializeBool(nullptr, m_flag2);
    }
}
