#include "events/EventInstructionDialog.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventInstructionDialog::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeObject(nullptr, m_text, flags);
        serializer->serializeU32(nullptr, m_mood);
        serializer->serializeF32(nullptr, m_sizeText);
        serializer->serializeVec2d(nullptr, m_offset);
        serializer->serializeF32(nullptr, m_durationMin);
        serializer->serializeF32(nullptr, m_actorScaleFactor);
    }
}
