#include "frieze/config/FillConfig.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void FillConfig::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, smoothFactor);
        serializer->serializeF32(nullptr, fillOffset);
        serializer->serializeAngle(nullptr, angle);
        serializer->serializeVec2d(nullptr, scale);
        serializer->serializeStringID(nullptr, textureId);
        serializer->serializeF32(nullptr, zOffset);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->serializeBool(nullptr, isSmooth);
            serializer->serializeI32(nullptr, textureIndex);
        }
        serializer->closeFlagBlock();
        serializer->CloseObjectGroup<FillConfig>();
    }
}
