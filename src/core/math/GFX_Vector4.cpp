#include "core/math/GFX_Vector4.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void GFX_Vector4::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, x);
        serializer->serializeF32(nullptr, y);
        serializer->serializeF32(nullptr, z);
        serializer->serializeF32(nullptr, w);
        serializer->CloseObjectGroup<GFX_Vector4>();
    }
}
