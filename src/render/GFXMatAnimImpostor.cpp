#include "render/GFXMatAnimImpostor.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void GFXMatAnimImpostor::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        for (float& value : floatParams)
            serializer->serializeF32(nullptr, value);
        for (int32_t& value : intParams)
            serializer->serializeI32(nullptr, value);
        serializer->serializeColorInteger(nullptr, color);
        serializer->SerializeField(nullptr, bounds, flags);
        serializer->serializeF32(nullptr, extraParam);
        serializer->CloseObjectGroup<GFXMatAnimImpostor>();
    }
}
