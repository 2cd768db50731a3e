#include "events/EventTimeFactor.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventTimeFactor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeF32(nullptr, m_actorTimeFactor);
        serializer->serializeF32(nullptr, m_worldTimeFactor);
    }
}
