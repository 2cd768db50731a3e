#include "animation/BoneMapping.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void BoneMapping::Serialize(CSerializerObject* serializer, uint32_t)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, genericBone);
        serializer->serializeStringID(nullptr, actualBone);
        serializer->CloseObjectGroup<BoneMapping>();
    }
}
