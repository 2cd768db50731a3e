#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/DrawCallStateCache.h"
#include "render/gles2/GLCalls.h"

namespace TYG
{
    namespace
    {
        struct BlendFactors
        {
            uint32_t src;
            uint32_t dst;
            uint32_t equation;
        };

        // Indexed by GFX_BLENDMODE; 0 stands for every mode outside 1..22 (opaque).
        // Mode 8 is zero - dst * (1 - src colour), which GL clamps to black: it stays as the data
        // asks for it, since material templates may name it.
        constexpr BlendFactors kBlendModes[23] = {
            {GL_ONE, GL_ZERO, GL_FUNC_ADD},                                    // 0: none
            {GL_ONE, GL_ZERO, GL_FUNC_ADD},                                    // 1
            {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},               // 2
            {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},                     // 3
            {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_FUNC_ADD},               // 4
            {GL_DST_ALPHA, GL_ONE, GL_FUNC_ADD},                               // 5
            {GL_ONE, GL_ONE, GL_FUNC_ADD},                                     // 6
            {GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD},                               // 7
            {GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_SUBTRACT},               // 8
            {GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_ADD},                    // 9
            {GL_ZERO, GL_SRC_COLOR, GL_FUNC_ADD},                              // 10
            {GL_ONE, GL_ZERO, GL_FUNC_ADD},                                    // 11
            {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},                    // 12
            {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_FUNC_ADD},               // 13
            {GL_ONE, GL_SRC_ALPHA, GL_FUNC_ADD},                               // 14
            {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_FUNC_ADD},               // 15
            {GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_FUNC_ADD},                    // 16
            {GL_DST_COLOR, GL_SRC_COLOR, GL_FUNC_ADD},                         // 17
            {GL_DST_ALPHA, GL_ZERO, GL_FUNC_ADD},                              // 18
            {GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_FUNC_ADD},                    // 19
            {GL_ONE, GL_ZERO, GL_FUNC_ADD},                                    // 20
            {GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_ADD},                     // 21
            {GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_FUNC_ADD},                     // 22
        };
    }

    void GFXAdapter_OpenGLES2::SetDrawCallState(DrawCallStateCache& cache, uint32_t mask, bool force)
    {
        sendDrawCallState(cache, mask, force);
    }

    void GFXAdapter_OpenGLES2::applyDrawCallState(const DrawCallStateCache& draw, const DrawCallStateCache& pass,
                                                  bool force)
    {
        sendDrawCallState(draw, draw.getStateChange(), force);
        if (!force)
            sendDrawCallState(pass, pass.getRestoreMask() & ~pass.getStateChange(), false);
    }

    void GFXAdapter_OpenGLES2::restoreDrawCallState(const DrawCallStateCache& draw, const DrawCallStateCache& pass)
    {
        sendDrawCallState(pass, draw.getStateChange(), false);
    }

    void GFXAdapter_OpenGLES2::sendDrawCallState(const DrawCallStateCache& cache, uint32_t mask, bool force)
    {
        // Force widens the groups of a non-empty mask only: a pass with nothing to say stays silent.
        if (mask == 0)
            return;
        const auto wants = [mask, force](uint32_t groups) { return force || (mask & groups) != 0; };
        // Qualified calls: these are this device's own operations, whatever a subclass overrides.
        if (wants(DrawCallStateCache::kGroupColorWrite))
            GFXAdapter_OpenGLES2::applyColorMask(cache.getColorMask());
        if (wants(DrawCallStateCache::kGroupBlend | DrawCallStateCache::kGroupSeparateAlphaBlend))
            setAlphaBlendMode(cache.getAlphaBlend(), cache.getSeparateAlphaBlend());
        if (wants(DrawCallStateCache::kGroupAlphaTest))
        {
            GFXAdapter_OpenGLES2::applyAlphaTest(cache.getAlphaTest());
            GFXAdapter_OpenGLES2::applyAlphaRef(cache.getAlphaRef());
        }
        if (wants(DrawCallStateCache::kGroupDepth))
            GFXAdapter_OpenGLES2::setDepthState(cache.getDepthTest(), cache.getDepthWrite(), cache.getDepthFunc(),
                                                cache.getDepthBias());
        if (wants(DrawCallStateCache::kGroupStencil))
            setStencilStates(cache.getStencilTest(), cache.getStencilFunc(), cache.getStencilZPass(),
                             cache.getStencilZFail(), cache.getStencilFail(), cache.getStencilRef(),
                             cache.getStencilPreMask(), cache.getStencilWriteMask());
        if (wants(DrawCallStateCache::kGroupCull))
            GFXAdapter_OpenGLES2::applyCullMode(cache.getCullMode());
        if (wants(DrawCallStateCache::kGroupFill))
            GFXAdapter_OpenGLES2::applyFillMode(cache.getFillMode());
    }

    void GFXAdapter_OpenGLES2::setAlphaBlendMode(uint32_t mode, uint32_t separate)
    {
        const BlendFactors& colour = kBlendModes[mode < 23 ? mode : 0];
        BlendControl blend;
        blend.srcBlend = colour.src;
        blend.dstBlend = colour.dst;
        blend.blendOp = colour.equation;
        blend.blendOpAlpha = GL_FUNC_ADD;
        switch (separate)
        {
        case 1: // destination alpha accumulates the source's
            blend.separateAlpha = true;
            blend.srcBlendAlpha = GL_ONE;
            blend.dstBlendAlpha = GL_ONE;
            break;
        case 2: // destination alpha scaled down by the source's coverage
            blend.separateAlpha = true;
            blend.srcBlendAlpha = GL_ZERO;
            blend.dstBlendAlpha = GL_ONE_MINUS_SRC_ALPHA;
            break;
        default:
            blend.separateAlpha = false;
            blend.srcBlendAlpha = GL_ZERO;
            blend.dstBlendAlpha = GL_ONE;
            break;
        }
        m_separateAlphaMode = separate;
        m_blendMirror[0] = blend.blendOp;
        m_blendMirror[1] = blend.srcBlend;
        m_blendMirror[2] = blend.dstBlend;
        m_blendMirror[3] = 0;
        m_alphaBlendMirror[0] = blend.blendOpAlpha;
        m_alphaBlendMirror[1] = blend.srcBlendAlpha;
        m_alphaBlendMirror[2] = blend.dstBlendAlpha;
        m_alphaBlendMirror[3] = blend.separateAlpha ? 1u : 0u;
        m_renderStates.SetBlendControl(blend, false);
    }

    void GFXAdapter_OpenGLES2::applyCullMode(uint32_t cullMode)
    {
        m_rasterizeControl.setCullMode(cullMode == 0 ? 0u : cullMode == 1 ? GL_BACK : GL_FRONT);
        m_rasterizeControl.sendRasterizeControl();
    }

    void GFXAdapter_OpenGLES2::applyAlphaTest(bool test)
    {
        m_alphaTestState.enabled = test;
        m_alphaTestRef = test ? m_alphaTestState.reference : 0.0f;
        m_renderStates.SetAlphaTest(m_alphaTestState, false);
    }

    void GFXAdapter_OpenGLES2::applyAlphaRef(uint8_t ref)
    {
        m_alphaTestState.reference = static_cast<float>(ref) / 255.0f;
        m_alphaTestRef = m_alphaTestState.enabled ? m_alphaTestState.reference : 0.0f;
        m_renderStates.SetAlphaTest(m_alphaTestState, false);
    }

    void GFXAdapter_OpenGLES2::setDepthState(bool test, bool write, uint32_t func, float)
    {
        // Through getCmpFunc like the stencil: valid codes are GL's own, and a stray one becomes
        // GL_ALWAYS instead of a GL error that would leave the previous function in force.
        m_wantedDepthStencil.depthFunc = getCmpFunc(func);
        GFXAdapter_OpenGLES2::setDepthTestWrite(test, write);
    }

    void GFXAdapter_OpenGLES2::setStencilStates(bool test, uint32_t func, uint32_t zPass, uint32_t zFail,
                                                uint32_t fail, uint8_t ref, uint8_t readMask, uint8_t writeMask)
    {
        DepthStencilControl& d = m_wantedDepthStencil;
        d.stencilEnable = test;
        d.stencilFunc = getCmpFunc(func);
        d.stencilPassOp = getStencilOp(zPass);
        d.stencilDepthFailOp = getStencilOp(zFail);
        d.stencilFailOp = getStencilOp(fail);
        d.stencilRef = ref;
        d.stencilReadMask = readMask;
        d.stencilWriteMask = writeMask;
        SendDepthParams();
    }
}
