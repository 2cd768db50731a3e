#include "render/SubRenderParam_ClearColor.h"

#include "core/serialize/CSerializerObject.h"
#include "render/GFXAdapter.h"
#include "render/GFX_LightManager_Model0.h"

namespace TYG
{
    void SubRenderParam_ClearColor::blend(const SubRenderParam& other, float ownWeight, float otherWeight)
    {
        if (other.getType() != getType())
            return;
        const auto& part = static_cast<const SubRenderParam_ClearColor&>(other);
        m_viewClearColor *= ownWeight;
        m_viewClearColor.maddItself(part.m_viewClearColor, otherWeight);
        m_frontLightClearColor *= ownWeight;
        m_frontLightClearColor.maddItself(part.m_frontLightClearColor, otherWeight);
        m_backLightClearColor *= ownWeight;
        m_backLightClearColor.maddItself(part.m_backLightClearColor, otherWeight);
    }

    void SubRenderParam_ClearColor::setDefault(float weight)
    {
        const Color black(1.0f, 0.0f, 0.0f, 0.0f);
        m_viewClearColor = black;
        m_frontLightClearColor = black;
        m_backLightClearColor = black;
        if (const GFXAdapter* adapter = GFXAdapter::getptr())
        {
            m_viewClearColor = adapter->getDefaultClearColor();
            m_frontLightClearColor = GFX_LightManager_Base::getDefaultFrontLightClearColor();
            m_backLightClearColor = GFX_LightManager_Base::getDefaultBackLightClearColor();
        }
        m_viewClearColor *= weight;
        m_frontLightClearColor *= weight;
        m_backLightClearColor *= weight;
    }

    void SubRenderParam_ClearColor::apply() const
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        adapter->setClearColor(m_viewClearColor);
        if (GFX_LightManager_Model0* lights = adapter->getLightManager())
        {
            lights->setFrontLightClearColor(m_frontLightClearColor);
            lights->setBackLightClearColor(m_backLightClearColor);
        }
    }

    void SubRenderParam_ClearColor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase(serializer, flags);
        serializer->serializeColor(nullptr, m_viewClearColor);
        serializer->serializeColor(nullptr, m_frontLightClearColor);
        serializer->serializeColor(nullptr, m_backLightClearColor);
    }
}
