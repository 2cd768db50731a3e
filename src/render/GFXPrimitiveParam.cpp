#include "render/GFXPrimitiveParam.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/NormalLightingParam.h"

namespace TYG
{
    namespace
    {
        // What the serializer counts for the block, whatever the host's layout.
        constexpr uint32_t kSerializedSize = 176;
        constexpr uint32_t kSerializedAlignment = 8;

        const char* const kOcclusionModeNames[] = {"FromTexture", "AddZPrepass", "RemoveZPrepass", "ZPrepassOnly"};
        const char* const kMaskInfoNames[] = {"None", "MaskOnly", "MaskAndRegular"};

        template <class Enum, uint32_t N>
        void serializeEnum(CSerializerObject* serializer, Enum& value, const char* const (&names)[N])
        {
            int32_t number = static_cast<int32_t>(value);
            serializer->serializeEnumBegin(nullptr, number);
            for (uint32_t i = 0; i < N; ++i)
                serializer->serializeEnumValue(i, names[i]);
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                value = static_cast<Enum>(number);
        }
    }

    GFXPrimitiveParam::GFXPrimitiveParam() = default;

    GFXPrimitiveParam::GFXPrimitiveParam(bool noFog) : m_noFog(noFog) {}

    GFXPrimitiveParam::GFXPrimitiveParam(const GFXPrimitiveParam& other)
    {
        *this = other;
    }

    GFXPrimitiveParam& GFXPrimitiveParam::operator=(const GFXPrimitiveParam& other)
    {
        if (this == &other)
            return *this;
        m_colorFactor = other.m_colorFactor;
        m_fogColor = other.m_fogColor;
        m_frontLightBrightness = other.m_frontLightBrightness;
        m_frontLightContrast = other.m_frontLightContrast;
        m_brightness2 = other.m_brightness2;
        m_contrast2 = other.m_contrast2;
        m_fogFactor = other.m_fogFactor;
        m_outlineColor = other.m_outlineColor;
        m_outlineWidth = other.m_outlineWidth;
        m_outlineGlow = other.m_outlineGlow;
        setLightingParam(other.m_lightingParam);
        m_viewportVisibility = other.m_viewportVisibility;
        m_saturation = other.m_saturation;
        m_noFog = other.m_noFog;
        m_useRenderInReflection = other.m_useRenderInReflection;
        m_useGlobalColors = other.m_useGlobalColors;
        m_zInject = other.m_zInject;
        m_occlusionMode = other.m_occlusionMode;
        m_maskInfo = other.m_maskInfo;
        for (uint32_t i = 0; i < kMaskColorCount; ++i)
            m_maskColors[i] = other.m_maskColors[i];
        m_boundingBox = other.m_boundingBox;
        return *this;
    }

    GFXPrimitiveParam::~GFXPrimitiveParam()
    {
        if (!m_lightingInBlock)
            delete m_lightingParam;
    }

    void GFXPrimitiveParam::setLightingParam(const NormalLightingParam* param)
    {
        if (param == m_lightingParam)
            return;
        if (param == nullptr)
        {
            if (!m_lightingInBlock)
                delete m_lightingParam;
            m_lightingParam = nullptr;
            m_lightingInBlock = false;
            return;
        }
        if (m_lightingParam == nullptr)
            m_lightingParam = new (MemoryId::ID_FRIEZE) NormalLightingParam(*param); // id 29: copied lighting blocks
        else
            *m_lightingParam = *param;
    }

    bool GFXPrimitiveParam::operator==(const GFXPrimitiveParam& other) const
    {
        if (m_colorFactor.getAsU32() != other.m_colorFactor.getAsU32() || m_fogColor.getAsU32() != other.m_fogColor.getAsU32())
            return false;
        if (m_frontLightBrightness != other.m_frontLightBrightness || m_frontLightContrast != other.m_frontLightContrast
            || m_brightness2 != other.m_brightness2 || m_contrast2 != other.m_contrast2 || m_fogFactor != other.m_fogFactor
            || m_outlineColor != other.m_outlineColor || m_outlineWidth != other.m_outlineWidth
            || m_outlineGlow != other.m_outlineGlow || m_viewportVisibility != other.m_viewportVisibility
            || m_saturation != other.m_saturation || m_noFog != other.m_noFog
            || m_useRenderInReflection != other.m_useRenderInReflection || m_useGlobalColors != other.m_useGlobalColors
            || m_zInject != other.m_zInject || m_occlusionMode != other.m_occlusionMode || m_maskInfo != other.m_maskInfo)
            return false;
        for (uint32_t i = 0; i < kMaskColorCount; ++i)
            if (m_maskColors[i] != other.m_maskColors[i])
                return false;
        if (!(m_boundingBox.getMin() == other.m_boundingBox.getMin() && m_boundingBox.getMax() == other.m_boundingBox.getMax()))
            return false;
        if ((m_lightingParam == nullptr) != (other.m_lightingParam == nullptr))
            return false;
        return m_lightingParam == nullptr || *m_lightingParam == *other.m_lightingParam;
    }

    const GFXPrimitiveParam& GFXPrimitiveParam::getDefault()
    {
        static const GFXPrimitiveParam s_default;
        return s_default;
    }

    const GFXPrimitiveParam& GFXPrimitiveParam::getDefaultNoFog()
    {
        static const GFXPrimitiveParam s_defaultNoFog(true);
        return s_defaultNoFog;
    }

    void GFXPrimitiveParam::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->openObjectGroupSized(nullptr, kSerializedSize, kSerializedAlignment, 0))
            return;
        serializer->serializeColor(nullptr, m_colorFactor);
        serializer->serializeF32(nullptr, m_frontLightBrightness);
        serializer->serializeF32(nullptr, m_frontLightContrast);
        serializer->serializeF32(nullptr, m_brightness2);
        serializer->serializeF32(nullptr, m_contrast2);
        serializer->serializeColor(nullptr, m_fogColor);
        serializer->serializeF32(nullptr, m_fogFactor);
        serializer->serializeBool(nullptr, m_noFog);
        serializer->serializeBool(nullptr, m_useGlobalColors);
        serializer->serializeBool(nullptr, m_useRenderInReflection);
        serializer->serializeBool(nullptr, m_zInject);
        serializer->SerializeObject(nullptr, m_lightingParam, flags);
        if (serializer->isReading())
            m_lightingInBlock = serializer->getAllocator().isInBlock(m_lightingParam);
        serializer->serializeColor(nullptr, m_outlineColor);
        serializer->serializeF32(nullptr, m_outlineWidth);
        serializer->serializeF32(nullptr, m_outlineGlow);
        serializer->serializeU32(nullptr, m_viewportVisibility);
        serializeEnum(serializer, m_occlusionMode, kOcclusionModeNames);
        serializeEnum(serializer, m_maskInfo, kMaskInfoNames);
        for (Color& color : m_maskColors)
            serializer->serializeColor(nullptr, color);
        serializer->serializeF32(nullptr, m_saturation);
        serializer->closeObjectGroup();
    }
}
