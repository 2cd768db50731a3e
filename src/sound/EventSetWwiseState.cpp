#include "sound/EventSetWwiseState.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetWwiseState::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_stateGroupGUID, flags);
        serializer->SerializeField(nullptr, m_stateGUID, flags);
    }
}
