#include "render/GFXPrimitive.h"

#include "render/GFXMaterial.h"
#include "render/Texture.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kZPrepass = 0x1;
        // 3D, regular, 2D, reflection, screenshot.
        constexpr uint32_t kRegularRenderPasses = 0x526;
        constexpr uint32_t kRenderInReflection = 0x100;
        constexpr uint32_t kFrontLight = 0x8;
        constexpr uint32_t kBackLight = 0x10;
        constexpr uint32_t kRefraction = 0x40;
        // 3D, regular, reflection pre-pass.
        constexpr uint32_t kReflectionRender = 0x86;
        constexpr uint32_t kRegular = 0x4;
        constexpr uint32_t kFluidOnly = 0x200;
        // Z pre-pass, 3D, regular, reflection pre-pass.
        constexpr uint32_t kHiddenMaskOnly = 0x87;
        constexpr uint32_t kMask = 0x800;
        // A texture must be more opaque than this to be worth a Z pre-pass.
        constexpr float kZPrepassOpaqueRatio = 0.2f;
    }

    GFXPrimitive::GFXPrimitive(uint32_t type) : m_type(type) {}

    GFXPrimitive::GFXPrimitive(const GFXPrimitive& other)
        : m_type(other.m_type), m_passFilterFlag(other.m_passFilterFlag), m_commonParam(other.m_commonParam)
    {
    }

    GFXPrimitive& GFXPrimitive::operator=(const GFXPrimitive& other)
    {
        m_type = other.m_type;
        m_passFilterFlag = other.m_passFilterFlag;
        m_commonParam = other.m_commonParam;
        return *this;
    }

    GFXPrimitive::~GFXPrimitive() = default;

    void GFXPrimitive::applyPassFilterMode(uint32_t mode)
    {
        switch (mode)
        {
            case GFXPrimitiveParam::OCCLUSION_ADD_ZPREPASS: m_passFilterFlag |= kZPrepass; break;
            case GFXPrimitiveParam::OCCLUSION_REMOVE_ZPREPASS: m_passFilterFlag &= ~kZPrepass; break;
            case GFXPrimitiveParam::OCCLUSION_ZPREPASS_ONLY: m_passFilterFlag = kZPrepass; break;
            default: break;
        }
    }

    void GFXPrimitive::addPassFilterFlagsFromMaterial(const GFX_MATERIAL& material, uint32_t occlusionMode)
    {
        // Each step sees the earlier ones: the fluid-particle and hidden-mask steps replace
        // whatever came before.
        if (material.getRegularRender())
        {
            m_passFilterFlag |= kRegularRenderPasses;
            if (occlusionMode != GFXPrimitiveParam::OCCLUSION_FROM_TEXTURE)
                applyPassFilterMode(occlusionMode);
            else if (const Texture* texture = material.getTexture(0); texture != nullptr && texture->getOpaqueRatio() > kZPrepassOpaqueRatio)
                m_passFilterFlag |= kZPrepass;
        }
        if (material.getRenderInReflection())
            m_passFilterFlag |= kRenderInReflection;
        if (material.getFrontLightRender())
            m_passFilterFlag |= kFrontLight;
        if (material.getBackLightRender())
            m_passFilterFlag |= kBackLight;
        if (material.getRefractionRender())
            m_passFilterFlag |= kRefraction;
        if (material.getReflectionRender())
            m_passFilterFlag |= kReflectionRender;
        if (material.getFluidRender())
            m_passFilterFlag |= kRegular;
        if (material.getFluidParticuleRender())
            m_passFilterFlag = kFluidOnly;
        if (material.getHiddenMaskRender())
            m_passFilterFlag = kHiddenMaskOnly;
        if (material.getMaskRender())
            m_passFilterFlag |= kMask;
    }

    void GFXPrimitive::addPassFilterFlag(const GFX_MATERIAL& material)
    {
        addPassFilterFlagsFromMaterial(material, m_commonParam.m_occlusionMode);
    }

    void GFXPrimitive::setPassFilterFlag(const GFX_MATERIAL& material)
    {
        cleanPassFilterFlag();
        addPassFilterFlagsFromMaterial(material, m_commonParam.m_occlusionMode);
    }

    void GFXPrimitive::setCommonParam(const GFXPrimitiveParam& param)
    {
        m_commonParam = param;
        applyPassFilterMode(m_commonParam.m_occlusionMode);
    }
}
