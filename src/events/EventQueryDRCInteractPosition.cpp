#include "events/EventQueryDRCInteractPosition.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventQueryDRCInteractPosition::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_position, flags);
    }
}
