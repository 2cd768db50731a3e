#include "events/EventTreeNodeActivationChange.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventTreeNodeActivationChange::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        if ((flags & 3u) == 0)
        {
            serializer->serializeBool(nullptr, m_activated);
            serializer->serializeStringID(nullptr, m_firstId);
        }
        serializer->endFlagged();
        serializer->serializeStringID(nullptr, m_secondId);
        serializer->serializeI32(nullptr, m_intValue);
    }
}
