#include "render/SubRenderParam_Lighting.h"

#include "core/serialize/CSerializerObject.h"
#include "render/GFXAdapter.h"

namespace TYG
{
    void SubRenderParam_Lighting::blend(const SubRenderParam& other, float ownWeight, float otherWeight)
    {
        if (other.getType() != getType())
            return;
        const auto& part = static_cast<const SubRenderParam_Lighting&>(other);
        m_globalColorBlend *= ownWeight;
        m_globalColorBlend.maddItself(part.m_globalColorBlend, otherWeight);
        m_globalStaticFog *= ownWeight;
        m_globalStaticFog.maddItself(part.m_globalStaticFog, otherWeight);
        m_globalFogOpacity = m_globalFogOpacity * ownWeight + part.m_globalFogOpacity * otherWeight;
        m_globalBrightness = m_globalBrightness * ownWeight + part.m_globalBrightness * otherWeight;
    }

    void SubRenderParam_Lighting::setDefault(float)
    {
        // Zero times any weight is zero.
        m_globalColorBlend = Color(0.0f, 0.0f, 0.0f, 0.0f);
        m_globalStaticFog = Color(0.0f, 0.0f, 0.0f, 0.0f);
        m_globalFogOpacity = 0.0f;
        m_globalBrightness = 0.0f;
    }

    void SubRenderParam_Lighting::apply() const
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        adapter->setGlobalColorBlend(m_globalColorBlend);
        adapter->setGlobalStaticFog(m_globalStaticFog);
        adapter->setGlobalFogOpacity(m_globalFogOpacity);
        adapter->setGlobalBrightness(m_globalBrightness);
    }

    void SubRenderParam_Lighting::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase(serializer, flags);
        serializer->serializeColor(nullptr, m_globalColorBlend);
        serializer->serializeColor(nullptr, m_globalStaticFog);
        serializer->serializeF32(nullptr, m_globalFogOpacity);
        serializer->serializeF32(nullptr, m_globalBrightness);
    }
}
