#include "render/GFX_LightManager_Model0.h"

#include "render/GFXAdapter.h"

namespace TYG
{
    GFX_LightManager_Model0::GFX_LightManager_Model0(GFXAdapter* adapter)
        : GFX_LightManager_Base(adapter), m_frontLightClearColor(getDefaultFrontLightClearColor()),
          m_backLightClearColor(getDefaultBackLightClearColor())
    {
    }

    uint64_t GFX_LightManager_Model0::getUnusedShaderDefines() const
    {
        const GFXAdapter* adapter = getAdapter();
        if (adapter == nullptr)
            return 0;
        const GFXAdapter::CoreShaderTable& shaders = adapter->getCoreShaderTable();
        // Masked out rather than rebuilt from the other two: a define that did not resolve
        // (all ones) must not switch off the lighting this model draws with.
        return GFX_LightManager_Base::getUnusedShaderDefines() & ~(shaders.m_LIGHT | shaders.m_USE_BACKLIGHT);
    }

    void GFX_LightManager_Model0::raiseRefreshFlags()
    {
        m_frontLightRefresh = true;
        m_backLightRefresh = true;
    }

    void GFX_LightManager_Model0::onFrameBegin(float)
    {
        m_frontLightClearColor = getDefaultFrontLightClearColor();
        m_backLightClearColor = getDefaultBackLightClearColor();
        raiseRefreshFlags();
    }

    void GFX_LightManager_Model0::onViewBegin()
    {
        raiseRefreshFlags();
        m_frontLightBufferType = 0;
        m_backLightBufferType = 0;
    }

    void GFX_LightManager_Model0::onReflectionDone()
    {
        raiseRefreshFlags();
    }

    void GFX_LightManager_Model0::setMaterialLighting(const GFX_MATERIAL&)
    {
        GFXAdapter* adapter = getAdapter();
        if (adapter == nullptr)
            return;
        // Three four-float vectors; only the first is used.
        float constants[kFrontLightVectorCount * 4] = {};
        // Contrast 0.5 leaves the clear colour as it is; brightness lifts it.
        const float contrast = 2.0f * adapter->getFrontLightContrast();
        const float brightness = adapter->getCurrentPrimitiveLight();
        constants[0] = m_frontLightClearColor.r * contrast + brightness;
        constants[1] = m_frontLightClearColor.g * contrast + brightness;
        constants[2] = m_frontLightClearColor.b * contrast + brightness;
        constants[3] = m_frontLightClearColor.a;
        adapter->setPixelShaderConstantF(kFrontLightRegister, constants, kFrontLightVectorCount);
        // This model asks for no extra shader variant.
        adapter->addVertexShaderDefines(0);
        adapter->addPixelShaderDefines(0);
    }

    void GFX_LightManager_Model0::drawMaskResolve(RenderPassContext&, const MaskResolvePrimitive*, float, float, float)
    {
    }
}
