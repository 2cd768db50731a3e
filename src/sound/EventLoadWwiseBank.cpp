#include "sound/EventLoadWwiseBank.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventLoadWwiseBank::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_bankList, flags);
    }
}
