#include "events/EventSetSpeed.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetSpeed::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeVec2d(nullptr, m_speed);
    }
}
