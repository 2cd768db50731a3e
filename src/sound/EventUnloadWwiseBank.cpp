#include "sound/EventUnloadWwiseBank.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventUnloadWwiseBank::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_bankList, flags);
    }
}
