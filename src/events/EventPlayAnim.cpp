#include "events/EventPlayAnim.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventPlayAnim::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_animToPlay);
        serializer->serializeU32(nullptr, m_nbBlendFrame);
        serializer->serializeBool(nullptr, m_forceReset);
        serializer->serializeU32(nullptr, m_animPriority);
    }
}
