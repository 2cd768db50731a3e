#include "frieze/config/Frieze3DConfig.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void Frieze3DConfig::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        (void)flags;
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeBool(nullptr, useNormalOrientation);
        serializer->serializePath(nullptr, meshPath);
        serializer->serializePath(nullptr, startMeshPath);
        serializer->serializePath(nullptr, endMeshPath);
        serializer->CloseObjectGroup<Frieze3DConfig>();
    }
}
