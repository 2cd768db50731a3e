#include "render/GFXMaterial.h"

#include "render/GFXMaterialShaderManager.h"
#include "render/GFXMaterialShader_Template.h"

namespace TYG
{
    GFX_MATERIAL::GFX_MATERIAL()
        // The default template's values as constants: a material built during static
        // initialisation may run before the default template is constructed.
        : m_shaderTemplate(&s_defaultMaterialShader),
          m_blendMode(GFXMaterialShader_Template::kDefaultBlendMode),
          m_matType(GFXMaterialShader_Template::kDefaultMatType)
    {
    }

    GFX_MATERIAL::GFX_MATERIAL(const GFX_MATERIAL& other)
        : m_textureSet(other.m_textureSet),
          m_shaderTemplate(other.m_shaderTemplate),
          m_uvAnims{other.m_uvAnims[0], other.m_uvAnims[1]},
          m_matParams(other.m_matParams),
          m_templateMatParams(other.m_templateMatParams),
          m_blendMode(other.m_blendMode),
          m_matType(other.m_matType),
          m_matModifier(other.m_matModifier),
          m_stencilTest(other.m_stencilTest),
          m_skipDepthTest(other.m_skipDepthTest),
          m_isTwoSided(other.m_isTwoSided),
          m_alphaTestOverride(other.m_alphaTestOverride),
          m_alphaRefOverride(other.m_alphaRefOverride),
          m_linearFiltering(true)
    {
        if (m_shaderTemplate != &s_defaultMaterialShader)
            GFXMaterialShaderManager::getInstance().registerForHotReload(this);
    }

    GFX_MATERIAL& GFX_MATERIAL::operator=(const GFX_MATERIAL& other)
    {
        if (this == &other)
            return *this;
        m_textureSet = other.m_textureSet;
        switchTemplate(other.m_shaderTemplate);
        m_uvAnims[0] = other.m_uvAnims[0];
        m_uvAnims[1] = other.m_uvAnims[1];
        m_matParams = other.m_matParams;
        m_blendMode = other.m_blendMode;
        m_matType = other.m_matType;
        m_matModifier = other.m_matModifier;
        m_templateMatParams = other.m_templateMatParams;
        m_alphaTestOverride = other.m_alphaTestOverride;
        m_alphaRefOverride = other.m_alphaRefOverride;
        m_stencilTest = other.m_stencilTest;
        m_skipDepthTest = other.m_skipDepthTest;
        m_isTwoSided = other.m_isTwoSided;
        return *this;
    }

    GFX_MATERIAL::~GFX_MATERIAL()
    {
        if (m_shaderTemplate != &s_defaultMaterialShader)
            GFXMaterialShaderManager::getInstance().unregisterForHotReload(this);
    }

    void GFX_MATERIAL::switchTemplate(const GFXMaterialShader_Template* shaderTemplate)
    {
        GFXMaterialShaderManager& manager = GFXMaterialShaderManager::getInstance();
        if (shaderTemplate == nullptr || shaderTemplate == &s_defaultMaterialShader)
        {
            if (m_shaderTemplate != &s_defaultMaterialShader)
                manager.unregisterForHotReload(this);
            shaderTemplate = &s_defaultMaterialShader;
        }
        else if (m_shaderTemplate == &s_defaultMaterialShader)
            manager.registerForHotReload(this);
        m_shaderTemplate = shaderTemplate;
    }

    void GFX_MATERIAL::setShaderTemplate(const GFXMaterialShader_Template* shaderTemplate)
    {
        switchTemplate(shaderTemplate);
        m_matParams = m_shaderTemplate->getMatParams();
        m_blendMode = m_shaderTemplate->getBlendMode();
        m_matType = m_shaderTemplate->getMatType();
    }

    bool GFX_MATERIAL::getAlphaTest() const
    {
        return m_alphaTestOverride == -1 ? m_shaderTemplate->getAlphaTest() : m_alphaTestOverride != 0;
    }

    uint32_t GFX_MATERIAL::getAlphaRef() const
    {
        return m_alphaRefOverride == -1 ? m_shaderTemplate->getAlphaRef() : static_cast<uint32_t>(m_alphaRefOverride);
    }

    bool GFX_MATERIAL::useSeparateAlpha() const { return m_shaderTemplate->useSeparateAlpha(); }
    bool GFX_MATERIAL::useTextureBlend() const { return m_shaderTemplate->useTextureBlend(); }
    bool GFX_MATERIAL::getRegularRender() const { return m_shaderTemplate->getRegularRender(); }
    bool GFX_MATERIAL::getRenderInReflection() const { return m_shaderTemplate->getRenderInReflection(); }
    bool GFX_MATERIAL::getFrontLightRender() const { return m_shaderTemplate->getFrontLightRender(); }
    bool GFX_MATERIAL::getBackLightRender() const { return m_shaderTemplate->getBackLightRender(); }

    bool GFX_MATERIAL::operator==(const GFX_MATERIAL& other) const
    {
        return m_textureSet == other.m_textureSet && m_shaderTemplate == other.m_shaderTemplate &&
               m_blendMode == other.m_blendMode && m_uvAnims[0] == other.m_uvAnims[0] &&
               m_uvAnims[1] == other.m_uvAnims[1] && m_matParams == other.m_matParams && m_matType == other.m_matType &&
               getStencilTest() == other.getStencilTest() && getSkipDepthTest() == other.getSkipDepthTest() &&
               getAlphaTest() == other.getAlphaTest() && getAlphaRef() == other.getAlphaRef();
    }
}
