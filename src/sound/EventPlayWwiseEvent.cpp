#include "sound/EventPlayWwiseEvent.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventPlayWwiseEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_eventGUID, flags);
        serializer->SerializeField(nullptr, m_stopOnDestroy, flags);
    }
}
