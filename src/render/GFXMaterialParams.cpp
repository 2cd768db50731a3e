#include "render/GFXMaterialParams.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void GFX_MaterialParams::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        for (uint32_t i = 0; i < 4; ++i)
            serializer->serializeF32(nullptr, fParams[i]);
        serializer->serializeI32(nullptr, iParams[0]);
        serializer->serializeF32(nullptr, vParams[0].x);
        serializer->serializeF32(nullptr, vParams[0].y);
        serializer->serializeF32(nullptr, vParams[0].z);
        serializer->serializeF32(nullptr, vParams[0].w);
        // The cooked data carries a second, older layout of the same members after the first;
        // read over the first so the file's last word wins.
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            for (uint32_t i = 0; i < 4; ++i)
                serializer->serializeF32(nullptr, fParams[i]);
            serializer->serializeI32(nullptr, iParams[0]);
            serializer->serializeF32(nullptr, fParams[0]);
            serializer->serializeF32(nullptr, fParams[0]);
            serializer->serializeF32(nullptr, fParams[1]);
            serializer->serializeF32(nullptr, fParams[2]);
            serializer->serializeI32(nullptr, iParams[0]);
        }
        serializer->CloseObjectGroup<GFX_MaterialParams>();
    }

    void GFXMaterialSerializableParam::Serialize(CSerializerObject* serializer, uint32_t)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, fParams[0]);
        serializer->serializeF32(nullptr, fParams[0]);
        serializer->CloseObjectGroup<GFXMaterialSerializableParam>();
    }
}
