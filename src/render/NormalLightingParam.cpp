#include "render/NormalLightingParam.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    static_assert(sizeof(NormalLightingParam) == 52, "the size the serializer counts for the block");

    bool NormalLightingParam::operator==(const NormalLightingParam& other) const
    {
        return m_param0 == other.m_param0 && m_param1 == other.m_param1 && m_vector == other.m_vector
            && m_flag == other.m_flag && m_color == other.m_color && m_param2 == other.m_param2
            && m_param3 == other.m_param3 && m_param4 == other.m_param4;
    }

    void NormalLightingParam::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, m_param0);
        serializer->serializeF32(nullptr, m_param1);
        serializer->serializeVec3d(nullptr, m_vector);
        serializer->serializeBool(nullptr, m_flag);
        serializer->serializeColor(nullptr, m_color);
        serializer->serializeF32(nullptr, m_param2);
        serializer->serializeF32(nullptr, m_param3);
        serializer->serializeF32(nullptr, m_param4);
        serializer->CloseObjectGroup<NormalLightingParam>();
    }
}
