#include "events/EventChangeSubstitutionTemplateAnim.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventChangeSubstitutionTemplateAnim::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        // When reading, the flag just read decides.
        serializer->serializeBool(nullptr, m_hasToSet);
        if (m_hasToSet)
            serializer->serializeU32(nullptr, m_templateToSet);
    }
}
