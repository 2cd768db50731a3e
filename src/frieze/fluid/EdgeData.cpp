#include "frieze/fluid/EdgeData.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EdgeData::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, m_weight);
        serializer->serializeF32(nullptr, m_offset);
        serializer->serializeI32(nullptr, m_side);
        serializer->serializeBool(nullptr, m_hasSides);
        serializer->serializeF32(nullptr, m_sideWidth);
        serializer->serializeF32(nullptr, m_totalSideWidth);
        serializer->serializeF32(nullptr, m_heightOffset);
        serializer->serializeF32(nullptr, m_depthOffset);
        serializer->CloseObjectGroup();
    }
}
