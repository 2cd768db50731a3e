#include "events/InputFrameData.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void InputFrameData::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeField(nullptr, m_frame, flags);
        serializer->SerializeField(nullptr, m_pos, flags);
    }
}
