#include "frieze/config/CollisionFrieze.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void CollisionFrieze::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeBool(nullptr, build);
        serializer->serializeF32(nullptr, offset);
        serializer->serializeVec2d(nullptr, capPointA);
        serializer->serializeVec2d(nullptr, capPointB);
        serializer->serializeBool(nullptr, reverseCollision);
        serializer->serializeU32(nullptr, runGrouping);
        serializer->serializeF32(nullptr, mergeDistance);
        serializer->serializeF32(nullptr, smoothFactor);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
            serializer->serializeBool(nullptr, isSmooth);
        serializer->closeFlagBlock();
        serializer->CloseObjectGroup<CollisionFrieze>();
    }
}
