#include "events/EventCrushed.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventCrushed::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        int32_t kindValue = m_kind;
        serializer->serializeEnumBegin(nullptr, kindValue);
        serializer->serializeEnumValue(Kind_0, "Kind_0");
        serializer->serializeEnumValue(Kind_1, "Kind_1");
        serializer->serializeEnumValue(Kind_2, "Kind_2");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_kind = static_cast<Kind>(kindValue);
        serializer->serializeVec2d(nullptr, m_dir);
        serializer->serializeVec3d(nullptr, m_pos);
        serializer->serializeBool(nullptr, m_flag);
        serializer->serializeF32(nullptr, m_factor);
    }
}
