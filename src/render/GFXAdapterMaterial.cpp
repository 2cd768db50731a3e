#include "render/GFXAdapter.h"

#include "application/Singletons.h"
#include "core/math/Scalar.h"
#include "render/DrawCallContext.h"
#include "render/DrawCallStateCache.h"
#include "render/GFXMaterial.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/Texture.h"

namespace TYG
{
    namespace
    {
        // Pass types of the current pass.
        enum : uint32_t
        {
            kPassZPrepass = 0,
            kPass3D = 1,
            kPassRegular = 2,
            kPassFrontLight = 3,
            kPassBackLight = 4,
            kPassDefault = 5,
            kPassRefraction = 6,
            kPassReflectionPrepass = 7,
            kPassReflection = 8,
            kPassFluid = 9,
            kPassOther = 10,
            kPassMask = 11,
        };

        constexpr uint32_t kCullNone = 0;
        constexpr uint32_t kCullFront = 2;
        constexpr uint32_t kCmpNotEqual = 0x205;
        constexpr uint32_t kCmpAlways = 0x207;
        constexpr uint32_t kStencilKeep = 1;
        constexpr uint32_t kStencilZero = 2;
        constexpr uint32_t kStencilReplace = 3;
        constexpr uint8_t kModifierStencilBits = 0x10;
        constexpr uint8_t kOverlapStencilBits = 0x0F;
        constexpr uint32_t kAddressClamp = 2;

        constexpr uint32_t kRegUVAnim0 = 4;
        constexpr uint32_t kRegFluidDepth = 14;
        constexpr uint32_t kRegUVAnim1 = 10;
        constexpr uint32_t kRegModifierVectors = 22;
        constexpr uint32_t kRegFluidParams = 26;

        /// 0 for 0: a degenerate parameter must not put infinities into the shader constants.
        float safeInverse(float value)
        {
            return value != 0.0f ? 1.0f / value : 0.0f;
        }

        void toRegisters(const GFXAdapter::UVTransform& uv, float (&out)[8])
        {
            const Transform2d& t = uv.m_transform;
            out[0] = t.getRot().getAxisX().x();
            out[1] = t.getRot().getAxisX().y();
            out[2] = t.getRot().getAxisY().x();
            out[3] = t.getRot().getAxisY().y();
            out[4] = t.getPos().x();
            out[5] = t.getPos().y();
            out[6] = uv.m_shaderScale.x();
            out[7] = uv.m_shaderScale.y();
        }
    }

    const GFX_MATERIAL& GFXAdapter::getDefaultMaterial()
    {
        static const GFX_MATERIAL s_defaultMaterial;
        return s_defaultMaterial;
    }

    void GFXAdapter::bindFluidBuffers(bool) {}

    bool GFXAdapter::isCurrentPassMaterial(const GFX_MATERIAL& material) const
    {
        switch (m_curPassType)
        {
        case kPassZPrepass:
        {
            const uint32_t blend = material.getBlendMode();
            return !material.getRefractionRender() && material.getRegularRender() &&
                   (blend == 1 || blend == 2 || blend == 3 || blend == 12);
        }
        case kPass3D:
        case kPassRegular:
        case kPassDefault:
        case kPassOther:
            return material.getRegularRender();
        case kPassFrontLight:
            return material.getFrontLightRender();
        case kPassBackLight:
            return material.getBackLightRender();
        case kPassRefraction:
            return material.getRefractionRender();
        case kPassReflectionPrepass:
            return isUseReflection() && material.getReflectionRender();
        case kPassReflection:
            return isUseReflection() && getUseRenderInReflection() &&
                   (material.getReflectionRender() || material.getRefractionRender() || material.getRenderInReflection());
        case kPassFluid:
            return material.getFluidParticuleRender();
        case kPassMask:
            return true;
        default:
            return false;
        }
    }

    void GFXAdapter::computeUVAnim(const GFX_UVANIM& anim, UVTransform& out) const
    {
        if ((anim.flags & GFX_UVANIM::kFlagFrozen) == 0)
        {
            const Singletons* singletons = Singletons::get();
            const uint32_t frame = singletons != nullptr ? singletons->getFrameCounter() : anim.lastFrame;
            const float step = singletons != nullptr ? singletons->getFrameTimeStep() : 0.0f;
            const uint32_t frames = frame - anim.lastFrame;
            if (frames != 0 && (anim.flags & GFX_UVANIM::kFlagScroll) != 0 && !isGFXPaused())
            {
                const float t = static_cast<float>(frames) * step;
                Vec2d scroll = anim.scroll + anim.scrollSpeed * t;
                // The remainder keeps the dividend's sign: the scroll stays on its speed's side of 0.
                const float x = f32_Modulo(scroll.x(), anim.scrollSpeed.x() > 0.0f ? 8.0f : -8.0f);
                const float y = f32_Modulo(scroll.y(), anim.scrollSpeed.y() > 0.0f ? 8.0f : -8.0f);
                anim.scroll = Vec2d(x, y);
            }
            if ((anim.flags & GFX_UVANIM::kFlagRotate) != 0 && !isGFXPaused())
                anim.rotation += static_cast<float>(frames) * step * anim.rotationSpeed;
            anim.lastFrame = frame;
        }
        const Vec2d& tiling = anim.tiling;
        const Vec2d translation(anim.offset.x() + anim.scroll.x() * tiling.x(), -anim.offset.y() - anim.scroll.y() * tiling.y());
        const Vec2d centre(anim.pivot.x() * tiling.x(), -anim.pivot.y() * tiling.y());
        out.m_transform.setFrom(translation, -anim.rotation, Vec2d(safeInverse(tiling.x()), safeInverse(tiling.y())), centre);
        out.m_shaderScale = anim.shaderScale;
    }

    bool GFXAdapter::SetTextureResource(uint32_t stage, const ResourceID& id, bool linear)
    {
        Resource* resource = id.getResource();
        if (resource == nullptr || resource->getType() != ResourceType_Texture)
            return false;
        SetTexture(stage, static_cast<Texture*>(resource), linear);
        return true;
    }

    void GFXAdapter::prepareGfxMatRefraction(const GFX_MATERIAL& material)
    {
        Texture* texture = material.getTexture(GFX_MATERIAL::kSlotRefraction);
        if (texture == nullptr)
            texture = material.getTexture(GFX_MATERIAL::kSlotMain);
        if (texture != nullptr)
            SetTexture(2, texture, true);
        const GFX_MaterialParams& params = material.getMatParams();
        const float inverseWidth = safeInverse(static_cast<float>(m_screenWidth));
        m_refractionParams.set(params.getfParamsAt(0), params.getfParamsAt(1) * 255.0f * inverseWidth, inverseWidth, 0.0f);
    }

    void GFXAdapter::prepareGfxMatReflection(const GFX_MATERIAL& material)
    {
        m_reflectionParams.set(material.getTemplateMatParams().getfParamsAt(0) * material.getMatParams().getfParamsAt(0),
                               0.0f, 0.0f, 0.0f);
    }

    void GFXAdapter::prepareGfxMatFluid(const GFX_MATERIAL& material)
    {
        setShaderGroup(m_coreShaderTable.m_renderPCTGroup, 0xFF, 0xFF, 0, 0);
        const GFX_MaterialParams& params = material.getMatParams();
        const bool glow = params.getiParamsAt(0) != 0;
        bindFluidBuffers(glow);
        const float f0 = params.getfParamsAt(0);
        const float f1 = params.getfParamsAt(1);
        const float f2 = params.getfParamsAt(2);
        const float f3 = params.getfParamsAt(3);
        const float inverseRange = safeInverse(f0 - f1);
        float constants[7 * 4] = {f0, f1, f2, f3, inverseRange, f1 * inverseRange, 2.0f * safeInverse(f2),
                                  inverseRange - f1 * inverseRange};
        for (uint32_t i = 0; i < 5; ++i)
        {
            const GFX_Vector4 v = params.getvParamsAt(i);
            constants[8 + i * 4 + 0] = v.x;
            constants[8 + i * 4 + 1] = v.y;
            constants[8 + i * 4 + 2] = v.z;
            constants[8 + i * 4 + 3] = v.w;
        }
        setPixelShaderConstantF(kRegFluidParams, constants, 7);
        m_fluidEmboss = params.getiParamsAt(1) != 0;
    }

    void GFXAdapter::prepareGfxMatMaskedTex(const GFX_MATERIAL&)
    {
        Texture* mask = getMaskPassTexture();
        bindTexture(4, mask != nullptr ? mask : getWhiteOpaqueTexture(), true, kAddressClamp, kAddressClamp);
    }

    bool GFXAdapter::setGfxMatDefault(DrawCallContext& context)
    {
        return setGfxMaterial(context, getDefaultMaterial());
    }

    bool GFXAdapter::setGfxMaterial(DrawCallContext& context, const GFX_MATERIAL& material)
    {
        DrawCallStateCache& cache = context.getStateCache();
        cache.setCullMode(material.getIsTwoSided() ? kCullNone : kCullFront);
        if (!isCurrentPassMaterial(material))
        {
            m_skipMaterial = true;
            return false;
        }
        m_skipMaterial = false;
        m_materialShaderFlag = false;

        const uint32_t type = material.getMatType();
        switch (type)
        {
        case GFX_MATERIAL::GFX_MATERIAL_REFRACTION:
            prepareGfxMatRefraction(material);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_ALPHA_FADE:
            prepareGfxMatAlphaFade(material);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_REFLECTION:
            prepareGfxMatReflection(material);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_FLUID:
            prepareGfxMatFluid(material);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_MASK:
            prepareGfxMatDrawMask(material);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_MASKED_TEX:
            prepareGfxMatMaskedTex(material);
            break;
        default:
            break;
        }
        switch (type)
        {
        case GFX_MATERIAL::GFX_MATERIAL_REFRACTION:
        case GFX_MATERIAL::GFX_MATERIAL_ALPHA_FADE:
        case GFX_MATERIAL::GFX_MATERIAL_TYPE6:
        case GFX_MATERIAL::GFX_MATERIAL_REFLECTION:
        case GFX_MATERIAL::GFX_MATERIAL_FLUID:
        case GFX_MATERIAL::GFX_MATERIAL_MASK:
        case GFX_MATERIAL::GFX_MATERIAL_MASKED_TEX:
            m_curMatType = type;
            break;
        default:
            m_curMatType = GFX_MATERIAL::GFX_MATERIAL_DEFAULT;
            break;
        }

        m_separateAlphaTexture = false;
        if (material.useSeparateAlpha())
        {
            if (Texture* alpha = material.getTexture(GFX_MATERIAL::kSlotSeparateAlpha))
            {
                SetTexture(4, alpha, true);
                m_separateAlphaTexture = true;
            }
        }

        m_blendTexture = false;
        if (material.useTextureBlend())
        {
            if (Texture* first = material.getTexture(GFX_MATERIAL::kSlotBlendA))
            {
                SetTexture(2, first, true);
                m_blendTexture = true;
            }
            Texture* second = material.getTexture(GFX_MATERIAL::kSlotBlendB);
            SetTexture(10, second != nullptr ? second : getBlackOpaqueTexture(), true);
        }

        float registers[8];
        UVTransform uv;
        if (material.getUVAnim(0).flags != 0)
            computeUVAnim(material.getUVAnim(0), uv);
        else
            uv.m_transform.setFrom(Vec2d(0.0f, 0.0f), 0.0f);
        toRegisters(uv, registers);
        setVertexShaderConstantF(kRegUVAnim0, registers, 2);
        if (m_separateAlphaTexture)
        {
            UVTransform second;
            if (material.getUVAnim(1).flags != 0)
                computeUVAnim(material.getUVAnim(1), second);
            else
                second.m_transform.setFrom(Vec2d(0.0f, 0.0f), 0.0f);
            toRegisters(second, registers);
            setVertexShaderConstantF(kRegUVAnim1, registers, 2);
        }

        const GFX_MaterialParams& params = material.getMatParams();
        switch (material.getMatModifier())
        {
        case GFX_MATERIAL::GFX_MATERIAL_MODIFIER_VERTEX_PARAMS:
        {
            const GFX_Vector4 v0 = params.getvParamsAt(0);
            const GFX_Vector4 v1 = params.getvParamsAt(1);
            const float vectors[8] = {v0.x, v0.y, v0.z, v0.w, v1.x, v1.y, v1.z, v1.w};
            setVertexShaderConstantF(kRegModifierVectors, vectors, 2);
            break;
        }
        case GFX_MATERIAL::GFX_MATERIAL_MODIFIER_STENCIL_WRITE:
            cache.setStencilTest(true)
                .setStencilFunc(kCmpAlways)
                .setStencilZPass(kStencilReplace)
                .setStencilZFail(kStencilReplace)
                .setStencilFail(kStencilReplace)
                .setStencilRef(kModifierStencilBits)
                .setStencilPreMask(kModifierStencilBits)
                .setStencilWriteMask(kModifierStencilBits);
            cache.setColorWrite(false).setAlphaWrite(false).setDepthTest(false).setDepthWrite(false);
            break;
        case GFX_MATERIAL::GFX_MATERIAL_MODIFIER_STENCIL_CUT:
            cache.setStencilTest(true)
                .setStencilFunc(kCmpNotEqual)
                .setStencilZPass(kStencilZero)
                .setStencilZFail(kStencilZero)
                .setStencilFail(kStencilZero)
                .setStencilRef(kModifierStencilBits)
                .setStencilPreMask(kModifierStencilBits)
                .setStencilWriteMask(kModifierStencilBits);
            break;
        default:
            break;
        }

        cache.setAlphaBlend(material.getBlendMode());

        if (m_curPassType != kPassZPrepass)
        {
            cache.setAlphaTest(material.getAlphaTest()).setAlphaRef(static_cast<uint8_t>(material.getAlphaRef()));
            if (material.getStencilTest())
            {
                cache.setStencilTest(true)
                    .setStencilFunc(kCmpNotEqual)
                    .setStencilZPass(kStencilReplace)
                    .setStencilZFail(kStencilKeep)
                    .setStencilFail(kStencilKeep)
                    .setStencilRef(getStencilOverlapRef())
                    .setStencilPreMask(kOverlapStencilBits)
                    .setStencilWriteMask(kOverlapStencilBits);
                nextStencilOverlapRef();
            }
            if (material.getSkipDepthTest())
                cache.setDepthTest(false);

            if (isUseReflection() && m_curPassType == kPassReflection)
                cache.setSeparateAlphaBlend(1).setAlphaWrite(true);
            else if (m_curPassType == kPassFluid)
                cache.setSeparateAlphaBlend(1).setAlphaWrite(true);
            else if (type == GFX_MATERIAL::GFX_MATERIAL_REFRACTION)
            {
                cache.setSeparateAlphaBlend(1);
                m_refractionSeen = true;
                if (m_curPassType != kPassRefraction)
                    cache.setColorWrite(false).setAlphaWrite(true);
            }
            else if (m_refractionSeen)
                cache.setSeparateAlphaBlend(2).setAlphaWrite(true);
            else if (getStrSceenshotResquest() != nullptr)
                cache.setSeparateAlphaBlend(1).setAlphaWrite(true);
        }

        if (type == GFX_MATERIAL::GFX_MATERIAL_HIDDEN_MASK)
        {
            if (m_curPassType != kPassZPrepass)
                cache.setColorWrite(false).setAlphaWrite(false).setDepthWrite(true).setAlphaTest(false);
            else
                cache.setColorWrite(false).setDepthWrite(true).setDepthFunc(kCmpAlways).setAlphaTest(false);
            m_zInjectOffset = material.getTemplateMatParams().getfParamsAt(0) + params.getfParamsAt(0);
        }
        else
            m_zInjectOffset = 0.0f;

        if (m_curPassType == kPassFluid)
        {
            m_fluidGlow = params.getiParamsAt(0) != 0;
            m_fluidScale = params.getfParamsAt(0);
            const float depth[4] = {params.getfParamsAt(1), getNodeDepth(), params.getfParamsAt(2), 0.0f};
            setVertexShaderConstantF(kRegFluidDepth, depth, 1);
        }

        if (Texture* mask = material.getTexture(GFX_MATERIAL::kSlotMask))
        {
            SetTexture(5, mask, true);
            const GFXPrimitiveParam& param = m_currentPrimitiveParam != nullptr ? *m_currentPrimitiveParam : m_defaultPrimitiveParam;
            for (uint32_t i = 0; i < 3; ++i)
            {
                const Color& c = param.getColorForMask(i);
                m_maskColors[i].set(c.r, c.g, c.b, c.a);
            }
            m_colorMaskMaterial = true;
        }
        else
            m_colorMaskMaterial = false;

        const ResourceID main = material.getTextureResID(GFX_MATERIAL::kSlotMain);
        if (main.isValid() && main.getResource()->isPhysicallyLoaded())
            SetTextureResource(0, main, material.useLinearFiltering());

        if (m_lightManager != nullptr)
            m_lightManager->setMaterialLighting(material);
        return true;
    }
}
