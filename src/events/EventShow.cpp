#include "events/EventShow.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventShow::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeF32(nullptr, m_alpha);
        serializer->serializeF32(nullptr, m_transitionTime);
        serializer->serializeBool(nullptr, m_isOverrideColor);
        serializer->serializeBool(nullptr, m_isAlphaRatio);
        serializer->serializeColor(nullptr, m_overrideColor);
        serializer->serializeBool(nullptr, m_pauseOnEnd);
        serializer->serializeBool(nullptr, m_destroyOnEnd);
    }
}
