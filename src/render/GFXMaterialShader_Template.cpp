#include "render/GFXMaterialShader_Template.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    GFXMaterialShader_Template s_defaultMaterialShader;

    namespace
    {
        /// An enumeration stored as an i32; the value list only matters to a describing serializer.
        void serializeEnum(CSerializerObject* serializer, uint32_t& value, const uint32_t* values, uint32_t count)
        {
            int32_t number = static_cast<int32_t>(value);
            serializer->serializeEnumBegin(nullptr, number);
            for (uint32_t i = 0; i < count; ++i)
                serializer->serializeEnumValue(values[i], nullptr);
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                value = static_cast<uint32_t>(number);
        }

        constexpr uint32_t kMatTypeValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
        constexpr uint32_t kReservedModeValues[] = {0, 1};
        // 20 is not offered to editors.
        constexpr uint32_t kBlendModeValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21};
    }

    void GFXMaterialShader_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginBaseClass(TemplateObj::GetClassNameStatic(), flags);
        TemplateObj::SerializeImpl(serializer, flags);
        serializer->endBaseClass(TemplateObj::GetClassNameStatic(), flags);

        serializer->serializeU32(nullptr, m_reservedValue);
        serializer->serializeBool(nullptr, m_regularRender);
        serializer->serializeBool(nullptr, m_frontLightRender);
        serializer->serializeBool(nullptr, m_backLightRender);
        serializer->serializeI32(nullptr, m_renderInReflection);
        serializer->serializeBool(nullptr, m_alphaTest);
        serializer->serializeU32(nullptr, m_alphaRef);
        serializer->serializeBool(nullptr, m_separateAlpha);
        serializer->serializeBool(nullptr, m_reservedFlag);
        serializer->serializeBool(nullptr, m_textureBlend);
        serializer->Serialize(nullptr, m_impostors, flags);
        serializeEnum(serializer, m_matType, kMatTypeValues, sizeof(kMatTypeValues) / sizeof(kMatTypeValues[0]));
        uint32_t reservedMode = static_cast<uint32_t>(m_reservedMode);
        serializeEnum(serializer, reservedMode, kReservedModeValues, 2);
        m_reservedMode = static_cast<int32_t>(reservedMode);
        m_matParams.Serialize(serializer, flags);
        serializeEnum(serializer, m_blendMode, kBlendModeValues, sizeof(kBlendModeValues) / sizeof(kBlendModeValues[0]));
    }

    bool GFXMaterialShader_Template::onTemplateLoaded(bool)
    {
        return true;
    }

    void GFXMaterialShader_Template::onTemplateDelete(bool) {}
}
