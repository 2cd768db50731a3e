#include "frieze/config/CollisionTexture.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void CollisionTexture::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeU32(nullptr, build);
        serializer->serializeF32(nullptr, offset);
        serializer->serializeVec2d(nullptr, capPointA);
        serializer->serializeVec2d(nullptr, capPointB);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->serializeBool(nullptr, capAFlipped);
            serializer->serializeBool(nullptr, capBFlipped);
        }
        serializer->closeFlagBlock();
        serializer->CloseObjectGroup<CollisionTexture>();
    }
}
