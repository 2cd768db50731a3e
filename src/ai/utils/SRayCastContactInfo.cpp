#include "ai/utils/SRayCastContactInfo.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG::AIUtils
{
    void SRayCastContactInfo::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeField("valid", m_valid, flags);
        serializer->SerializeField("collisionPos", m_collisionPos, flags);
        serializer->SerializeField("collisionNormal", m_collisionNormal, flags);
        serializer->SerializeField("collisionDistance", m_collisionDistance, flags);
    }
}
