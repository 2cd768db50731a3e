#include "events/EventPlayerModeChanged.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventPlayerModeChanged::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeU32(nullptr, m_mode);
    }
}
