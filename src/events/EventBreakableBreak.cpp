#include "events/EventBreakableBreak.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventBreakableBreak::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_isBreak, flags);
        serializer->SerializeField(nullptr, m_isImmediate, flags);
    }
}
