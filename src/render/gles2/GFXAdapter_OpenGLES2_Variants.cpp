// Which variant of the default and mask groups a draw uses, chosen from the vertex format, the
// material just applied, the pass and the primitive, and the pixel constants those variants read.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/Camera.h"
#include "render/DrawCallContext.h"
#include "render/FogManager.h"
#include "render/GFXPrimitiveParam.h"
#include "render/PrimitiveContext.h"
#include "render/RenderParamManager.h"
#include "render/SubRenderParam_Mask.h"
#include "render/TYG_shader.h"
#include "render/View.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kMatTypeOverlay = 6;
        constexpr uint32_t kMatTypeReflection = 7;
        constexpr uint32_t kMatTypeFluid = 9;
        constexpr uint32_t kMatTypeMaskedTexture = 12;
        constexpr uint32_t kFormatFrieze = 0x8187;
        // The float two steps below 1: a z-injected primitive never lands on the far plane.
        constexpr float kMaxInjectedDepth = 1.0f - 1.0f / 8388608.0f;
        constexpr uint8_t kColorMaskRed = 1;
        constexpr uint8_t kColorMaskGreen = 2;
        constexpr uint32_t kRegZInject = 13;
        constexpr uint32_t kRegFogBox0 = 15;
        constexpr uint32_t kPixelRegFogBox0 = 8;

        // A define the group lacks resolves to all ones: such a name adds and removes nothing.
        uint64_t bits(uint64_t define)
        {
            return define == TYG_shader::kInvalidDefine ? 0 : define;
        }

        GFX_Vector4 toVector(const Color& c)
        {
            return GFX_Vector4(c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha());
        }

        void setVertexBlockFogBox(GFX_Vector4* registers, const ShaderFogParamVS& fog)
        {
            registers[0] = fog.m_center;
            registers[1] = fog.m_distances;
            registers[2] = fog.m_alphas;
        }

        void setDefine(uint64_t& key, uint64_t define, bool on)
        {
            if (on)
                key |= bits(define);
            else
                key &= ~bits(define);
        }
    }

    void GFXAdapter_OpenGLES2::getVertexFormatDefaultShaderDefines(int32_t vertexFormat, uint8_t& vertexEntry,
                                                                   uint64_t& vertexDefines, uint8_t& pixelEntry,
                                                                   uint64_t& pixelDefines) const
    {
        const CoreShaderTable& t = getCoreShaderTable();
        const uint64_t texture = bits(t.m_TEXTURE);
        const uint64_t normal = bits(t.m_VERTEX_NORMAL);
        vertexEntry = t.m_default_VS;
        pixelEntry = t.m_default_PS;
        vertexDefines = texture;
        pixelDefines = texture;
        switch (vertexFormat)
        {
        case 3:
            vertexDefines = 0;
            pixelDefines = 0;
            break;
        case 0xF:
            vertexDefines = normal | texture;
            pixelDefines = normal | texture;
            break;
        case 0x4005:
            vertexEntry = t.m_default_PTambiant_VS;
            vertexDefines = 0;
            break;
        case 0x8007:
            vertexDefines = texture | bits(t.m_TEXTUREUV2) | bits(t.m_UV2);
            break;
        case 0x8187:
            vertexEntry = t.m_frize_PNC3T_VS;
            vertexDefines = 0;
            break;
        case 0x30007:
            vertexDefines = texture | bits(t.m_SKINNING);
            break;
        case 0x3000F:
            vertexDefines = normal | texture | bits(t.m_SKINNING);
            pixelDefines = normal | texture;
            break;
        case 0xC8002:
            vertexEntry = t.m_QUAD_INSTANCING_VS;
            vertexDefines = 0;
            break;
        default:
            break;
        }
    }

    bool GFXAdapter_OpenGLES2::passNeedZInject(uint32_t pass)
    {
        return pass != GFX_ZLIST_PASS_3D && pass != GFX_ZLIST_PASS_2D && pass != GFX_ZLIST_PASS_SCREENSHOT;
    }

    void GFXAdapter_OpenGLES2::adjustZInjectShaderVariant(DrawCallContext& context, uint64_t& defines, uint64_t zDefine)
    {
        const uint32_t pass = getCurPassType();
        if (!passNeedZInject(pass))
            return;
        const PrimitiveContext* primitive = context.getPrimitiveContext();
        const GFXPrimitiveParam* param = primitive != nullptr ? primitive->getPrimitiveParam() : nullptr;
        if (!isUsingZInject() && (param == nullptr || !param->m_zInject))
            return;

        // Row vectors: view z maps to clip z = a z + c and clip w = -z.
        const simd_tyg::Matrix44& proj = worldViewProj().getProj();
        const float a = proj.getRow(2).z;
        const float c = proj.getRow(3).z;
        const float offset = getZInjectOffset();
        const float d = getNodeSignedDistance() + offset;
        float value = 1.0f;
        if (pass != GFX_ZLIST_PASS_ZPREPASS || offset == 0.0f)
        {
            // A plane through the camera has no depth: it is put at the near end.
            const float z = d != 0.0f ? (a * d + c) / -d : 0.0f;
            value = std::clamp(z, 0.0f, kMaxInjectedDepth);
        }
        m_vertexConstantBlock[kRegZInject] = GFX_Vector4(value, value, value, 1.0f);
        defines |= zDefine;
    }

    bool GFXAdapter_OpenGLES2::commitDefaultShaderVariant(DrawCallContext& context)
    {
        const CoreShaderTable& t = getCoreShaderTable();
        uint8_t vertexEntry = 0xFF;
        uint8_t pixelEntry = 0xFF;
        uint64_t vertexKey = 0;
        uint64_t pixelKey = 0;
        getVertexFormatDefaultShaderDefines(static_cast<int32_t>(getCurrentVertexFormat()), vertexEntry, vertexKey,
                                            pixelEntry, pixelKey);

        const float flag = getMaterialShaderFlag() ? 1.0f : 0.0f;
        const float alphaRef = getAlphaTestRef();
        const float saturation = getSaturation();
        GFX_Vector4* block = m_pixelBlock;
        std::fill(block, block + kPixelBlockSize, GFX_Vector4());
        block[7] = m_screenDimension;
        block[5] = GFX_Vector4(flag, alphaRef, saturation, 0.0f);

        const Color& outline = getOutlineColor();
        if (outline.getAlpha() > 0.0f)
        {
            block[0] = toVector(outline);
            block[1] = GFX_Vector4(getOutlineWidth(), outline.getAlpha() * 0.5f * getOutlineGlow(), 0.0f, 0.0f);
            // The caller's own pixel defines change, not only this draw's: they hold until the
            // next setShaderGroup.
            uint64_t defines = getPixelShaderDefines() | bits(t.m_OUTLINE);
            defines &= ~bits(t.m_REFLECTION) | bits(t.m_SEPARATE_ALPHA);
            setPixelShaderVariants(getPixelShaderEntry(), defines);
        }

        const uint32_t matType = getCurMatType();
        if (matType == kMatTypeOverlay)
        {
            vertexEntry = t.m_OVERLAY_PCBT_VS;
            vertexKey = 0;
        }
        if (getVertexShaderEntry() != 0xFF)
        {
            vertexEntry = getVertexShaderEntry();
            vertexKey = getVertexShaderDefines();
        }
        else
        {
            vertexKey |= getVertexShaderDefines();
        }
        if (getPixelShaderEntry() != 0xFF)
        {
            pixelEntry = getPixelShaderEntry();
            pixelKey = getPixelShaderDefines();
        }
        else
        {
            pixelKey |= getPixelShaderDefines();
        }

        setDefine(pixelKey, t.m_ALPHA_TEST, alphaRef > 0.0f && isUsingZPrepass());
        setDefine(pixelKey, t.m_SATURATION, saturation > 0.0f);
        if (isUseReflection() && matType == kMatTypeReflection)
        {
            pixelKey |= bits(t.m_REFLECTION);
            block[13] = getReflectionParams();
        }
        if (matType == kMatTypeFluid)
        {
            if (isFluidGlow())
                pixelKey |= bits(t.m_FLUIDGLOW);
            if (isFluidEmboss())
                pixelKey |= bits(t.m_FLUIDEMBOSS);
        }
        adjustZInjectShaderVariant(context, vertexKey, bits(t.m_ZINJECT));
        if (hasSeparateAlphaTexture())
        {
            pixelKey |= bits(t.m_SEPARATE_ALPHA);
            vertexKey |= bits(t.m_TEXTURE) | bits(t.m_UV2);
        }
        if (isColorMaskMaterial())
        {
            block[2] = getMaskColor(0);
            block[3] = getMaskColor(1);
            block[4] = getMaskColor(2);
            pixelKey |= bits(t.m_COLOR_MASK);
        }
        if (hasBlendTexture())
            pixelKey |= bits(t.m_BLEND_TEXTURE);

        const uint32_t pass = getCurPassType();
        if (pass != GFX_ZLIST_PASS_ZPREPASS)
        {
            const bool staticFog = getGlobalFogFlag();
            FogManager& fog = getFogManager();
            if (isUseFog() && staticFog)
            {
                pixelKey |= bits(t.m_STATIC_FOG);
                block[6] = toVector(m_fogColor);
            }
            else if (fog.isUseFog() && fog.isUseFogBox() && !staticFog && pass != GFX_ZLIST_PASS_FRONT_LIGHT &&
                     pass != GFX_ZLIST_PASS_BACK_LIGHT)
            {
                const View* view = View::getCurrentView();
                const Camera* camera = view != nullptr ? view->getCamera() : nullptr;
                const float fogZ = camera != nullptr ? camera->getZ() - camera->getDeltaFogZ() : 0.0f;
                fog.computeShaderFogParams(m_fogBoxes.vs, m_fogBoxes.ps, m_fogBoxes.ids, getFogFactor(),
                                           getNodeDepth(), getNodeDistance(), fogZ);
                // Box n: vertex registers from c15 + 3n, pixel registers from c8 + 2n.
                const uint64_t boxDefines[FogManager::kMaxShaderFogBoxes] = {bits(t.m_FOGBOX1), bits(t.m_FOGBOX2)};
                const uint32_t boxes = std::min<uint32_t>(m_fogBoxes.vs.size(), FogManager::kMaxShaderFogBoxes);
                for (uint32_t n = 0; n < boxes; ++n)
                {
                    setVertexBlockFogBox(m_vertexConstantBlock + kRegFogBox0 + 3 * n, m_fogBoxes.vs[n]);
                    block[kPixelRegFogBox0 + 2 * n] = m_fogBoxes.ps[n].m_attenuation;
                    block[kPixelRegFogBox0 + 2 * n + 1] = m_fogBoxes.ps[n].m_color;
                    vertexKey |= boxDefines[n];
                    pixelKey |= boxDefines[n];
                }
            }
        }

        setPixelShaderConstantF(0, &block[0].x, kPixelBlockSize);
        if ((pixelKey & bits(t.m_LIGHT3D)) == 0)
            pixelKey &= ~bits(t.m_VERTEX_NORMAL);
        return setShadersForDrawCall(getShaderGroup(), vertexEntry, vertexKey, pixelEntry, pixelKey);
    }

    bool GFXAdapter_OpenGLES2::commitMaskedShaderVariant(DrawCallContext& context)
    {
        const CoreShaderTable& t = getCoreShaderTable();
        const float flag = getMaterialShaderFlag() ? 1.0f : 0.0f;
        const float alphaRef = getAlphaTestRef();
        GFX_Vector4* block = m_pixelBlock;
        std::fill(block, block + kPixelBlockSize, GFX_Vector4());
        block[7] = m_screenDimension;
        block[5] = GFX_Vector4(flag, alphaRef, 0.0f, 0.0f);

        const uint8_t vertexEntry = getCurrentVertexFormat() == kFormatFrieze ? t.m_mask_frize_PNC3T_VS : t.m_mask_VS;
        const uint8_t pixelEntry = getCurMatType() == kMatTypeMaskedTexture ? t.m_maskedMat_PS : t.m_maskMat_PS;
        uint64_t vertexKey = 0;
        uint64_t pixelKey = 0;
        // The depth is injected through c13 all the same; the define is the default group's and
        // only reaches the key where the mask group has a define at that bit.
        uint64_t zDefine = bits(t.m_ZINJECT);
        if (const TYG_shader* group = getShaderManager().getShaderGroup(getShaderGroup()))
        {
            const uint32_t count = group->getDefines().size();
            zDefine &= count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
        }
        adjustZInjectShaderVariant(context, vertexKey, zDefine);
        setDefine(pixelKey, t.m_mask_ALPHA_TEST, alphaRef > 0.0f && isUsingZPrepass());

        block[6] = toVector(m_fogColor);
        const RenderParamManager* params = getRenderParamManager();
        const SubRenderParam* mask = params != nullptr ? params->getCurrentSubRenderParam(RenderParamType_Mask) : nullptr;
        if (mask != nullptr)
            block[2] = toVector(static_cast<const SubRenderParam_Mask*>(mask)->m_maskColor);

        setPixelShaderConstantF(0, &block[0].x, kPixelBlockSize);
        return setShadersForDrawCall(getShaderGroup(), vertexEntry, vertexKey, pixelEntry, pixelKey);
    }

    void GFXAdapter_OpenGLES2::applyMaskPassColorMask()
    {
        if (getCurPassType() == GFX_ZLIST_PASS_MASK)
            applyColorMask(getMaskInfo() == GFXPrimitiveParam::MASK_AND_REGULAR ? kColorMaskGreen : kColorMaskRed);
    }
}
