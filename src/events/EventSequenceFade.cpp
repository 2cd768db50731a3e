#include "events/EventSequenceFade.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSequenceFade::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        // The name comes before the flag in the data.
        serializer->serializeStringID(nullptr, m_name);
        serializer->serializeBool(nullptr, m_fadeIn);
    }
}
