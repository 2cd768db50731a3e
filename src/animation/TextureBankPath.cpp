#include "animation/TextureBankPath.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void TextureBankPath::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, name);
        serializer->serializePath(nullptr, path);
        // Source data repeats the first texture ahead of the set; the set that follows is
        // read over it, so the copy only has to be consumed.
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            Path first = textureSet.getTexturePath(0);
            serializer->serializePath(nullptr, first);
            if (serializer->isReading())
                textureSet.setTexturePath(0, first);
        }
        textureSet.Serialize(serializer, flags);
        serializer->serializePath(nullptr, shaderPath);
        serializer->CloseObjectGroup<TextureBankPath>();
    }
}
