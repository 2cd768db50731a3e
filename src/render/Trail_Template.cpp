#include "render/Trail_Template.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void Trail_Template::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup<Trail_Template>();
    }

    void Trail_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        // The editor's copy of the texture path comes first, outside the material's own group.
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            Path texture = getTexturePathSet().getTexturePath(0);
            serializer->serializePath(nullptr, texture);
            getTexturePathSet().setTexturePath(0, texture);
            serializer->closeFlagBlock();
        }
        GFXMaterialSerializable::Serialize(serializer, flags);
        serializer->serializeU32(nullptr, m_nbFrames);
        serializer->serializeU32(nullptr, m_fixTrailLenght);
        serializer->serializeF32(nullptr, m_trailFadingTime);
        serializer->serializeF32(nullptr, m_thicknessBegin);
        serializer->serializeF32(nullptr, m_thicknessEnd);
        serializer->serializeF32(nullptr, m_alphaBegin);
        serializer->serializeF32(nullptr, m_alphaEnd);
        serializer->serializeF32(nullptr, m_trailBlending);
        serializer->serializeF32(nullptr, m_fadeLength);
        serializer->serializeF32(nullptr, m_tesselateMaxLen);
        serializer->serializeF32(nullptr, m_tesselateMinLen);
        serializer->serializeColor(nullptr, m_initColor);
        serializer->serializeStringID(nullptr, m_stringId);
    }
}
