#include "animation/AnimLightFrameInfo.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimLightFrameInfo::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        frameInfo.Serialize(serializer, flags);
        serializer->serializeF32(nullptr, weight);
        serializer->serializeBool(nullptr, useBoneOrder);
        serializer->CloseObjectGroup<AnimLightFrameInfo>();
    }
}
