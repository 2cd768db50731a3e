#include "events/EventSetFloatInput.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetFloatInput::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_inputName);
        serializer->serializeF32(nullptr, m_inputValue);
    }
}
