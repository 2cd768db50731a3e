#include "events/EventLockPlayers.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventLockPlayers::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_lock);
        serializer->serializeBool(nullptr, m_stopPlayers);
        serializer->serializeBool(nullptr, m_stopInputs);
        serializer->serializeBool(nullptr, m_forceRevive);
    }
}
