#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "application/SystemAdapter.h"
#include "render/AFXPostProcess.h"
#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/TYG_shader.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/WorldViewProj.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr GFX_BLENDMODE kBlendCopy = 1;
        constexpr GFX_BLENDMODE kBlendAlpha = 2;
        constexpr GFX_BLENDMODE kBlendAddAlpha = 7;
        constexpr uint32_t kAddressWrap = 0;
        constexpr uint32_t kAddressMirror = 1;
        constexpr uint32_t kAddressClamp = 2;
        constexpr uint32_t kBlurOffsetRegister = 22;
        constexpr uint32_t kMergedRegisterCount = 13;
        constexpr uint32_t kPassRegular = 2;
        constexpr uint32_t kClearColor = 1;

        float lerp(float a, float b, float t) { return a + (b - a) * t; }

        double systemTime()
        {
            SystemAdapter* system = SystemAdapter::getptr();
            return system != nullptr ? system->getTime() : 0.0;
        }

        // A define the group lacks resolves to all ones; it must not switch every other bit on.
        uint64_t defineBit(uint64_t mask) { return mask == TYG_shader::kInvalidDefine ? 0 : mask; }

        // The share of the screen the tiled copy takes. A tile count of 0 or below (or not a
        // number) tiles nothing instead of sizing a copy by infinity.
        float tileScale(const AFX_TileParam& tile)
        {
            if (!tile.m_use || !(tile.m_tileCount > 0.0f))
                return 1.0f;
            return lerp(1.0f, 1.0f / tile.m_tileCount, tile.m_fade);
        }

        void setVector(GFX_Vector4& v, float x, float y, float z, float w)
        {
            v.x = x;
            v.y = y;
            v.z = z;
            v.w = w;
        }
    }

    void GFXAdapter_OpenGLES2::applyAfterFx(RenderPassContext& context, AFXPostProcess* afx)
    {
        if (afx != nullptr)
            renderAFXPostProcess(context, *afx);
    }

    void GFXAdapter_OpenGLES2::renderAFXPostProcess(RenderPassContext& context, AFXPostProcess& afx)
    {
        m_lastAfxDefines = 0;
        m_lastBlurPasses = 0;
        if (!afx.isActive() || !isUsingPostEffects() || m_lowQualityTargets)
            return;
        // Without the frame's buffers a copy into a missing one would land on the screen.
        TextureBuffer* const scene = m_renderBuffers[kSceneBuffer];
        if (scene == nullptr || !scene->isCreated())
            return;
        AFXPostProcessProcessAllowCombinatory(afx);
        // The copies and blur passes set viewports of their own while the pass type is the main
        // one, which would leave the merged pass drawing into the last of them.
        const Viewport mainViewport = m_mainPassViewport;
        m_afxSource = nullptr;
        m_afxDestination = nullptr;

        const float scale = tileScale(afx.m_tile);
        const auto copyScene = [&](TextureBuffer* target) {
            if (target != nullptr)
                copyTextureBuffer(context, target, scene, kBlendCopy, false, scale);
        };
        const bool blurring = afx.m_blur.m_use || afx.m_glow.m_use;
        const uint32_t passCount = afx.m_blur.m_use ? afx.m_blur.m_passCount : afx.m_glow.m_passCount;
        if (blurring)
        {
            // The parity makes the last blur pass land in buffer 2.
            m_afxSource = m_renderBuffers[kBlurBuffer0 + (passCount & 1)];
            copyScene(m_afxSource);
        }

        const bool needsScene = afx.m_colorSetting.m_use || afx.m_refraction.m_use || afx.m_tile.m_use
            || afx.m_mosaic.m_use || afx.m_negatif.m_use || afx.m_kalei.m_use || afx.m_eyeFish.m_use
            || afx.m_mirror.m_use || afx.m_oldTV.m_use || afx.m_noise.m_use;
        if (needsScene)
        {
            if (scale != 1.0f || afx.m_kalei.m_use || !blurring)
            {
                copyScene(m_renderBuffers[kPostProcessBuffer]);
            }
            else
            {
                // The blur copy already holds the scene: the merged pass reads the scene buffer and
                // draws into the other one, until bindMainRenderBuffers points both back.
                m_renderBuffers[kSceneBuffer] = m_renderBuffers[kPostProcessBuffer];
                m_renderBuffers[kPostProcessBuffer] = scene;
            }
            m_afxDestination = m_renderBuffers[kPostProcessBuffer];
        }

        BeginAFXPostProcess(true);
        if (blurring)
        {
            const float ratio = static_cast<float>(getScreenHeight()) / static_cast<float>(getWindowHeight());
            if (afx.m_blur.m_use)
                renderBigBlur(context, afx.m_blur.m_passCount, ratio * afx.m_blur.m_pixelSize);
            else
                renderBigBlur(context, afx.m_glow.m_passCount, ratio * static_cast<float>(afx.m_glow.m_pixelSize));
        }
        m_mainPassViewport = mainViewport;
        renderMergedEffect(context, afx);
        if (afx.m_kalei.m_use)
            renderKaleiPass();
        EndAFXPostProcess(true, kBlendAddAlpha);
    }

    void GFXAdapter_OpenGLES2::renderBigBlur(RenderPassContext& context, uint32_t passCount, float pixelSize)
    {
        TextureBuffer* target = m_renderBuffers[(passCount & 1) != 0 ? kBlurBuffer0 : kBlurBuffer1];
        TextureBuffer* source = m_afxSource;
        m_lastBlurPasses = 0;
        if (target == nullptr || source == nullptr || !target->isCreated() || !source->isCreated())
            return;
        PrimitiveContext primitiveContext(&context);
        DrawCallContext drawCall(&primitiveContext);
        const float w = static_cast<float>(target->getWidth());
        const float h = static_cast<float>(target->getHeight());

        worldViewProj().saveState();
        setOrthoView(0.0f, w, 0.0f, h);
        setViewportRect(0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h));
        const CoreShaderTable& core = getCoreShaderTable();
        setShaderGroup(core.m_afterFxGroup, core.m_blur_VS, core.m_BigBlur_PS, 0, 0);
        setDefaultGFXPrimitiveParam();
        setGfxMatDefault(drawCall);
        drawCall.getStateCache().setAlphaBlend(kBlendCopy).setDepthTest(false);

        float offsetX = (pixelSize / 2.0f) / w;
        float offsetY = (pixelSize / 2.0f) / h;
        // A count of 0 still draws the first pass.
        const float steps = static_cast<float>(passCount == 0 ? 1 : passCount);
        const float dx = offsetX / steps;
        const float dy = offsetY / steps;
        for (uint32_t k = 0; k == 0 || k < passCount; ++k)
        {
            if (k != 0 && offsetX < 1.0f / w + 0.00001f)
                break;
            setRenderBuffer(target, getRenderDepthBuffer());
            m_afxSource = target;
            setSamplerTexture(0, source->getTextureSamp(), true);
            setTextureAddressMode(0, kAddressClamp, kAddressClamp);
            const float offsets[4] = {offsetX, offsetY, offsetX, offsetY};
            setVertexShaderConstantF(kBlurOffsetRegister, offsets, 1);
            drawScreenQuadC(drawCall, 0.0f, 0.0f, w, h, 0.0f, 0xFFFFFFFFu, getCentroidOffset(), false);
            ++m_lastBlurPasses;
            TextureBuffer* drawn = target;
            target = target == m_renderBuffers[kBlurBuffer0] ? m_renderBuffers[kBlurBuffer1] : m_renderBuffers[kBlurBuffer0];
            source = drawn;
            offsetX -= dx;
            offsetY -= dy;
        }

        if (View* view = View::getCurrentView())
            view->forceScreenSizeToViewport();
        worldViewProj().restoreState();
    }

    void GFXAdapter_OpenGLES2::renderMergedEffect(RenderPassContext& context, AFXPostProcess& afx)
    {
        const CoreShaderTable& core = getCoreShaderTable();
        uint64_t defines = 0;
        GFX_BLENDMODE blend = kBlendAlpha;
        GFX_Vector4 reg[kMergedRegisterCount];
        const float screenW = static_cast<float>(getScreenWidth());
        const float screenH = static_cast<float>(getScreenHeight());
        PlatformTexture* destination = m_afxDestination != nullptr ? m_afxDestination->getTextureSamp() : nullptr;
        const auto bindDestination = [&](uint32_t address) {
            setSamplerTexture(1, destination, true);
            if (address != ~0u)
                setTextureAddressMode(1, address, address);
        };

        beginPassTarget(getCurPassType(), false);
        PrimitiveContext primitiveContext(&context);
        DrawCallContext drawCall(&primitiveContext);
        setDefaultGFXPrimitiveParam();
        setGfxMatDefault(drawCall);

        if (afx.m_blur.m_use || afx.m_glow.m_use)
        {
            setSamplerTexture(0, m_afxSource != nullptr ? m_afxSource->getTextureSamp() : nullptr, true);
            setTextureAddressMode(0, kAddressClamp, kAddressClamp);
            defines |= defineBit(core.m_BLUR);
        }
        if (afx.m_refraction.m_use || afx.m_colorSetting.m_use)
            bindDestination(kAddressClamp);
        if (afx.m_glow.m_use && !afx.m_blur.m_use)
        {
            const AFX_GlowParam& glow = afx.m_glow;
            defines |= defineBit(core.m_GLOW);
            if (glow.m_useToneMap && !(glow.m_toneMapBias == 0.0f && glow.m_toneMapScale == 1.0f))
            {
                defines |= defineBit(core.m_TONEMAP);
                const float clamped = glow.m_toneMapScale < 1.0f ? 1.0f : (glow.m_toneMapScale > 4.0f ? 4.0f : glow.m_toneMapScale);
                setVector(reg[2], glow.m_toneMapBias, (clamped - 1.0f) / 3.0f, 0.0f, 0.0f);
            }
            blend = kBlendAddAlpha;
        }
        if (afx.m_refraction.m_use)
        {
            setSamplerTexture(2, getRefractionBuffer(), true);
            setTextureAddressMode(2, kAddressClamp, kAddressClamp);
            defines |= defineBit(core.m_REFRACTION);
            blend = kBlendCopy;
        }
        if (afx.m_colorSetting.m_use)
        {
            const AFX_ColorSettingParam& cs = afx.m_colorSetting;
            const Color& c = cs.m_color;
            const float p = cs.m_contrast * c.a;
            const float q = c.a * (cs.m_brightness + cs.m_contrast * cs.m_contrastOffset);
            const float s = cs.m_saturation;
            setVector(reg[3], s * p * c.r, s * p * c.g, s * p * c.b, 0.0f);
            setVector(reg[4], (1.0f - s) * p * c.r, (1.0f - s) * p * c.g, (1.0f - s) * p * c.b, 0.0f);
            setVector(reg[5], q * c.r, q * c.g, q * c.b, 0.0f);
            const bool neutral = s == 1.0f && cs.m_contrastOffset == 0.0f && cs.m_brightness == 0.0f
                && cs.m_contrast == 1.0f && c == Color(1.0f, 1.0f, 1.0f, 1.0f);
            if (!neutral)
                defines |= defineBit(core.m_COLOR_CORRECTION);
            bindDestination(~0u);
            blend = kBlendCopy;
        }
        if (afx.m_mosaic.m_use)
        {
            bindDestination(kAddressClamp);
            const float ratio = screenH / static_cast<float>(getWindowHeight());
            // Cells are never under one pixel: a size of 0 would divide by zero in the shader.
            const float s = std::max(lerp(1.0f, ratio * afx.m_mosaic.m_pixelSize, afx.m_mosaic.m_fade), 1.0f);
            const float t = s / screenW;
            setVector(reg[7], t, 1.0f / t, 0.5f * s / screenW, screenH / screenW);
            defines |= defineBit(core.m_MOSAIC);
            blend = kBlendCopy;
        }
        if (afx.m_eyeFish.m_use)
        {
            bindDestination(kAddressMirror);
            setTextureAddressMode(0, kAddressMirror, kAddressMirror);
            setVector(reg[8], afx.m_eyeFish.m_amount, afx.m_eyeFish.m_fade, afx.m_eyeFish.m_scale, 0.0f);
            defines |= defineBit(core.m_EYEFISH);
            blend = kBlendCopy;
        }
        if (afx.m_mirror.m_use)
        {
            const AFX_MirrorParam& m = afx.m_mirror;
            bindDestination(kAddressMirror);
            const float x = std::fabs(m.m_fade * m.m_offsetX) - (m.m_offsetX < 0.0f ? 0.0f : 1.0f);
            const float y = std::fabs(m.m_fade * m.m_offsetY) - (m.m_offsetY < 0.0f ? 0.0f : 1.0f);
            setVector(reg[9], x, y, m.m_offsetX < 0.0f ? 1.0f : -1.0f, m.m_offsetY < 0.0f ? 1.0f : -1.0f);
            defines |= defineBit(core.m_MIRROR);
            blend = kBlendCopy;
        }
        if (afx.m_tile.m_use)
        {
            bindDestination(kAddressWrap);
            setVector(reg[6], tileScale(afx.m_tile), 0.0f, 0.0f, 0.0f);
            defines |= defineBit(core.m_TILE);
            blend = kBlendCopy;
        }
        if (afx.m_negatif.m_use)
        {
            bindDestination(~0u);
            defines |= defineBit(core.m_NEGATIF);
            blend = kBlendCopy;
        }
        if (afx.m_oldTV.m_use)
        {
            const AFX_OldTVParam& tv = afx.m_oldTV;
            const double now = systemTime();
            if (now - m_oldTVFlashTime > tv.m_period)
                m_oldTVFlashTime = now;
            // A saw tooth from 1 down to 0 over each period; a period of 0 keeps it at 1.
            const float flash = tv.m_period > 0.0f ? 1.0f - static_cast<float>((now - m_oldTVFlashTime) / tv.m_period) : 1.0f;
            bindDestination(kAddressWrap);
            if (Texture* texture = tv.getTexture())
            {
                if (BasePlatformTexture* platform = texture->getPlatformTexture())
                    setSamplerTexture(3, platform, true);
            }
            setVector(reg[10], tv.m_amount1 * tv.m_fade, tv.m_amount2 * tv.m_fade, tv.m_amount3, flash);
            defines |= defineBit(core.m_OLD_TV);
            blend = kBlendCopy;
        }
        if (afx.m_noise.m_use)
        {
            const double t = systemTime();
            const float scale = afx.m_noise.m_scale;
            setVector(reg[11], 1.0f - static_cast<float>(t - std::floor(t)), afx.m_noise.m_amount, scale / 10.0f,
                      scale != 0.0f ? 10.0f / scale : 0.0f);
            bindDestination(~0u);
            defines |= defineBit(core.m_NOISE);
            blend = kBlendCopy;
        }

        m_lastAfxDefines = defines;
        m_lastAfxBlend = blend;
        if (defines == 0)
            return;
        if (isBlendingValue(afx))
            defines |= defineBit(core.m_BLEND_VALUE);
        m_lastAfxDefines = defines;
        setShaderGroup(core.m_afterFxGroup, core.m_PCT1_VS, core.m_mergedEffect_PS, 0, defines);
        setVector(reg[0], afx.m_glow.m_factor, afx.m_glow.m_fade, afx.m_blur.m_fade, afx.m_colorSetting.m_fade);
        setVector(reg[1], afx.m_refraction.m_fade / 255.0f, afx.m_negatif.m_fade, afx.m_oldTV.m_fade, afx.m_noise.m_fade);
        setPixelShaderConstantF(0, &reg[0].x, kMergedRegisterCount);
        drawCall.getStateCache().setAlphaBlend(blend).setDepthTest(false);
        drawScreenQuad(drawCall, 0.0f, 0.0f, screenW, screenH, 0.0f, 0xFFFFFFFFu, false);
    }

    void GFXAdapter_OpenGLES2::blurFluidBuffers(RenderPassContext& context)
    {
        TextureBuffer* blurred = m_renderBuffers[kFluidBlurBuffer];
        TextureBuffer* drawn = m_renderBuffers[kFluidTmpBuffer];
        if (blurred == nullptr || drawn == nullptr || !blurred->isCreated() || !drawn->isCreated())
            return;
        const uint32_t savedPass = getCurPassType();
        setCurPassType(kPassRegular);
        PrimitiveContext primitiveContext(&context);
        DrawCallContext drawCall(&primitiveContext);
        const CoreShaderTable& core = getCoreShaderTable();
        const uint64_t gauss = defineBit(core.m_GAUSS);
        const float w = static_cast<float>(blurred->getWidth());
        const float h = static_cast<float>(blurred->getHeight());

        worldViewProj().saveState();
        setOrthoView(0.0f, w, 0.0f, h);
        setViewportRect(0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h));
        setShaderGroup(core.m_afterFxGroup, core.m_blur_VS, core.m_BigBlur_PS, 0, gauss);
        setDefaultGFXPrimitiveParam();
        setGfxMatDefault(drawCall);
        drawCall.getStateCache().setAlphaBlend(kBlendCopy).setColorWrite(true).setAlphaWrite(true);

        setRenderBuffer(blurred, getRenderDepthBuffer());
        clear(kClearColor, 0.0f, 0.0f, 0.0f, 0.0f);
        setSamplerTexture(0, drawn->getTextureSamp(), true);
        setTextureAddressMode(0, kAddressClamp, kAddressClamp);
        const float first[4] = {8.0f / w, 8.0f / h, 8.0f / w, 8.0f / h};
        setVertexShaderConstantF(kBlurOffsetRegister, first, 1);
        drawScreenQuad(drawCall, 0.0f, 0.0f, w, h, 0.0f, 0xFFFFFFFFu, false);

        if (m_fluidSecondBlur)
        {
            const float r = m_fluidSecondBlurRadius;
            const float w2 = static_cast<float>(drawn->getWidth());
            const float h2 = static_cast<float>(drawn->getHeight());
            setRenderBuffer(drawn, getRenderDepthBuffer());
            setSamplerTexture(0, blurred->getTextureSamp(), true);
            const float second[4] = {r / w, r / h, r / w, r / h};
            setVertexShaderConstantF(kBlurOffsetRegister, second, 1);
            setOrthoView(0.0f, w2, 0.0f, h2);
            setViewportRect(0, 0, static_cast<int32_t>(w2), static_cast<int32_t>(h2));
            setShaderGroup(core.m_afterFxGroup, core.m_blur_VS, core.m_BigBlur_PS, 0, gauss);
            drawScreenQuad(drawCall, 0.0f, 0.0f, w2, h2, 0.0f, 0xFFFFFFFFu, false);
        }

        if (View* view = View::getCurrentView())
            view->forceScreenSizeToViewport();
        worldViewProj().restoreState();
        setCurPassType(savedPass);
    }

    void GFXAdapter_OpenGLES2::copyLightBuffers(RenderPassContext& context)
    {
        copyTextureBuffer(context, m_renderBuffers[kOtherLightBuffer], m_renderBuffers[kBackLightBuffer1], kBlendCopy, false,
                          1.0f);
        copyTextureBuffer(context, m_renderBuffers[kBackLightBuffer0], m_renderBuffers[kOtherLightBuffer], kBlendCopy, false,
                          1.0f);
    }
}
