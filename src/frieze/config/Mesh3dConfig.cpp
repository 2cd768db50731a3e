#include "frieze/config/Mesh3dConfig.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void Mesh3dDataElement::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        (void)flags;
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializePath(nullptr, meshPath);
        serializer->serializePath(nullptr, framePath);
        serializer->serializeU32(nullptr, textureConfigIndex);
        serializer->serializeStringID(nullptr, group);
        serializer->serializeI32(nullptr, groupIndex);
        serializer->CloseObjectGroup<Mesh3dDataElement>();
    }

    void Mesh3dData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec2d(nullptr, uvMin);
        serializer->serializeVec2d(nullptr, uvMax);
        serializer->Serialize(nullptr, elements, flags);
        serializer->CloseObjectGroup<Mesh3dData>();
    }

    void Mesh3dConfig::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, tileLength);
        serializer->serializeBool(nullptr, meshFlag);
        serializer->Serialize(nullptr, meshes, flags);
        serializer->CloseObjectGroup<Mesh3dConfig>();
    }
}
