#include "world/FriezeConnectionResult.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void FriezeConnectionResult::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(FriezeConnectionResult)), 8))
            return;
        serializer->SerializeField(nullptr, m_position, flags);
        serializer->SerializeField(nullptr, m_firstPath, flags);
        serializer->SerializeField(nullptr, m_firstIndex, flags);
        serializer->SerializeField(nullptr, m_secondPath, flags);
        serializer->SerializeField(nullptr, m_secondIndex, flags);
        serializeObjectGroupClose(serializer);
    }
}
