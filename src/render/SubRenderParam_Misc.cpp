#include "render/SubRenderParam_Misc.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void SubRenderParam_Misc::blend(const SubRenderParam& other, float, float otherWeight)
    {
        if (other.getType() != getType())
            return;
        if (otherWeight > 0.5f)
            m_miscMode = static_cast<const SubRenderParam_Misc&>(other).m_miscMode;
    }

    void SubRenderParam_Misc::setDefault(float)
    {
        m_miscMode = MiscMode_0;
    }

    void SubRenderParam_Misc::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase(serializer, flags);
        int32_t value = static_cast<int32_t>(m_miscMode);
        serializer->serializeEnumBegin(nullptr, value);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
        {
            serializer->serializeEnumValue(MiscMode_0, "MiscMode_0");
            serializer->serializeEnumValue(MiscMode_1, "MiscMode_1");
            serializer->serializeEnumValue(MiscMode_2, "MiscMode_2");
        }
        serializer->serializeEnumEnd();
        // Bad data must not leave a mode outside the enumeration.
        if (serializer->isReading())
            m_miscMode = value >= 0 && value <= static_cast<int32_t>(MiscMode_2) ? static_cast<uint32_t>(value) : MiscMode_0;
    }
}
