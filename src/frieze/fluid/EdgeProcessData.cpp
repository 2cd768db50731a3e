#include "frieze/fluid/EdgeProcessData.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EdgeProcessData::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeI32(nullptr, m_index);
        serializer->serializeI32(nullptr, m_first);
        serializer->serializeI32(nullptr, m_last);
        serializer->serializeVec2d(nullptr, m_start);
        serializer->serializeVec2d(nullptr, m_end);
        serializer->serializeVec2d(nullptr, m_step);
        // The count sits between the step and its normal in the stream.
        serializer->serializeI32(nullptr, m_stepCount);
        serializer->serializeVec2d(nullptr, m_stepNormal);
        serializer->CloseObjectGroup();
    }
}
