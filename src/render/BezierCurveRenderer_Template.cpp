#include "render/BezierCurveRenderer_Template.h"

#include "core/serialize/CSerializerObject.h"

#include <initializer_list>

namespace TYG
{
    namespace
    {
        // What the serializer counts for the template, whatever the host's layout.
        constexpr uint32_t kSerializedSize = 1536;
        constexpr uint32_t kSerializedAlignment = 8;

        // In declaration order.
        const uint32_t kTessellationModes[] = {5, 6, 7, 1, 2, 4};

        bool isTessellationMode(uint32_t mode)
        {
            for (uint32_t known : kTessellationModes)
                if (known == mode)
                    return true;
            return false;
        }
    }

    BezierCurveRenderer_Template::BezierCurveRenderer_Template()
        : m_beginColor(0.0f, 1.0f, 1.0f, 1.0f), m_midColor(Color::white()), m_endColor(0.0f, 1.0f, 1.0f, 1.0f)
    {
    }

    void BezierCurveRenderer_Template::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->openObjectGroupSized(nullptr, kSerializedSize, kSerializedAlignment, 0))
            return;
        serializer->serializeF32(nullptr, m_beginFadeLength);
        serializer->serializeF32(nullptr, m_endFadeLength);
        serializer->serializeF32(nullptr, m_beginWidth);
        serializer->serializeF32(nullptr, m_midWidth);
        serializer->serializeF32(nullptr, m_endWidth);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            for (Color* color : {&m_beginColor, &m_midColor, &m_endColor})
            {
                float alpha = color->getAlpha();
                serializer->serializeF32(nullptr, alpha);
                color->setAlpha(alpha);
            }
            serializer->closeFlagBlock();
        }
        serializer->serializeColor(nullptr, m_beginColor);
        serializer->serializeColor(nullptr, m_midColor);
        serializer->serializeColor(nullptr, m_endColor);
        serializer->serializeF32(nullptr, m_tileLength);
        serializer->serializeBool(nullptr, m_stretchTexture);
        serializer->serializeF32(nullptr, m_segmentLength);
        m_primitiveParam.Serialize(serializer, flags);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
        {
            Path texture = m_material.getTexturePathSet().getTexturePath(0);
            serializer->serializePath(nullptr, texture);
            m_material.getTexturePathSet().setTexturePath(0, texture);
            serializer->closeFlagBlock();
        }
        m_material.Serialize(serializer, flags);

        int32_t mode = static_cast<int32_t>(m_tessellationMode);
        serializer->serializeEnumBegin(nullptr, mode);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            for (uint32_t value : kTessellationModes)
                serializer->serializeEnumValue(value, "");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_tessellationMode = static_cast<uint32_t>(mode);
        serializer->closeObjectGroup();
    }

    bool BezierCurveRenderer_Template::onLoaded(ResourceContainer* container)
    {
        m_material.loadResources(container);
        return isTessellationMode(m_tessellationMode);
    }

    void BezierCurveRenderer_Template::onUnloaded(ResourceContainer* container)
    {
        m_material.unloadResources(container);
    }
}
