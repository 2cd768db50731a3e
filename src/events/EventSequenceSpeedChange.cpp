#include "events/EventSequenceSpeedChange.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSequenceSpeedChange::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeF32(nullptr, m_speed);
    }
}
