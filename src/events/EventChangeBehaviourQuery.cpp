#include "events/EventChangeBehaviourQuery.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventChangeBehaviourQuery::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_wantedBehaviourName);
    }
}
