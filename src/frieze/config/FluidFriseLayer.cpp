#include "frieze/config/FluidFriseLayer.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void FluidFriseLayer::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        (void)flags;
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeU32(nullptr, borderWidth);
        serializer->serializeColor(nullptr, color);
        serializer->serializeF32(nullptr, materialMinHeight);
        serializer->serializePath(nullptr, gameMaterial);
        serializer->serializePath(nullptr, backGameMaterial);
        // The fluid looks its materials up by these ids; they follow whatever was just read.
        gameMaterialId = gameMaterial.getStringID();
        backGameMaterialId = backGameMaterial.getStringID();
        serializer->serializeF32(nullptr, innerHeight);
        serializer->serializeBool(nullptr, invertBackHeight);
        serializer->serializeF32(nullptr, borderHeight);
        serializer->serializeBool(nullptr, useBorderHeight);
        serializer->CloseObjectGroup<FluidFriseLayer>();
    }
}
