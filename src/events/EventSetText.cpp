#include "events/EventSetText.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetText::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeObject(nullptr, m_text, flags);
    }
}
