#include "events/HitPayload.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void HitPayload::serialize(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeField(nullptr, m_level, flags);
        serializer->SerializeField(nullptr, m_direction, flags);
        serializer->SerializeField(nullptr, m_faction, flags);
        serializer->SerializeField(nullptr, m_fxPos, flags);
    }
}
