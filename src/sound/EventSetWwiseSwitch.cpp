#include "sound/EventSetWwiseSwitch.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetWwiseSwitch::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_switchGroupGUID, flags);
        serializer->SerializeField(nullptr, m_switchGUID, flags);
    }
}
