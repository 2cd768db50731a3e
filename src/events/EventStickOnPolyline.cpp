#include "events/EventStickOnPolyline.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventStickOnPolyline::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_sticked);
        serializer->serializeVec2d(nullptr, m_speed);
        serializer->serializeObjectRef(nullptr, m_polyline);
    }
}
