#include "animation/AnimPathAABB.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimPathAABB::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, name);
        serializer->serializePath(nullptr, path);
        box.Serialize(serializer, flags);
        serializer->CloseObjectGroup<AnimPathAABB>();
    }
}
