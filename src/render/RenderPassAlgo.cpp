#include "render/RenderPassAlgo.h"

#include "render/GFXAdapter.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"
#include "render/RenderTargetBinding.h"
#include "render/ZListTypes.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAllStateGroups = 0xFFFFFFFFu;
        // Comparison functions and stencil operations take the OpenGL numbers.
        constexpr GFX_CMPFUNC kCmpLess = 513;
        constexpr GFX_CMPFUNC kCmpEqual = 514;
        constexpr GFX_CMPFUNC kCmpLessEqual = 515;
        constexpr GFX_CMPFUNC kCmpAlways = 519;
        constexpr GFX_STENCILFUNC kStencilKeep = 1;
        constexpr GFX_STENCILFUNC kStencilReplace = 3;
        constexpr uint8_t kReflectionStencilMark = 0x40;

        void sendWholeState(GFXAdapter& adapter, RenderPassContext& context)
        {
            adapter.SetDrawCallState(context.getStateCache(), kAllStateGroups, true);
        }
    }

    void RenderPassAlgo::beginPass(RenderPassContext& context, bool flag)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        adapter->beginPassTarget(context.getPass(), flag);
        if (context.getClear() || context.getClearZStencil())
        {
            const uint32_t flags = (context.getClearZStencil() ? 6u : 0u) | (context.getClear() ? 1u : 0u);
            const Color& color = context.getClearColor();
            adapter->clear(flags, color.r, color.g, color.b, color.a);
        }
        context.getStateCache() = m_stateCache;
        sendWholeState(*adapter, context);
    }

    void RenderPassAlgo::endPass(RenderPassContext& context, bool resolve)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter != nullptr && resolve)
            adapter->resolvePassTarget(context.getPass());
    }

    void RenderPassAlgo::rebindPass(RenderPassContext& context, bool flag)
    {
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->beginPassTarget(context.getPass(), flag);
    }

    void RenderPassAlgo::resolvePass(RenderPassContext& context, bool flag)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter != nullptr && flag)
            adapter->resolvePassTarget(context.getPass());
    }

    // ---- The adapter's algorithms ----

    void GFXAdapter::ZPrepassRenderPassAlgo::setupState()
    {
        // Depth only, nudged back so the colour passes' equal depths still pass "less or equal".
        m_stateCache.clearStateChange();
        m_stateCache.setAlphaTest(true);
        m_stateCache.setAlphaRef(255);
        m_stateCache.setDepthTest(true);
        m_stateCache.setDepthWrite(true);
        m_stateCache.setDepthBias(0.0001f);
        m_stateCache.setDepthFunc(kCmpLess);
        m_stateCache.setColorWrite(false);
        m_stateCache.setAlphaWrite(false);
    }

    void GFXAdapter::ThreeDRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setAlphaTest(false);
        m_stateCache.setAlphaRef(1);
        m_stateCache.setDepthTest(true);
        m_stateCache.setDepthWrite(true);
        m_stateCache.setDepthBias(0.0f);
        m_stateCache.setDepthFunc(kCmpLessEqual);
        m_stateCache.setColorWrite(true);
        m_stateCache.setAlphaWrite(false);
    }

    void GFXAdapter::RegularRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setAlphaTest(false);
        m_stateCache.setAlphaRef(1);
        m_stateCache.setDepthTest(true);
        m_stateCache.setDepthWrite(false);
        m_stateCache.setDepthBias(0.0f);
        m_stateCache.setDepthFunc(kCmpLessEqual);
        m_stateCache.setColorWrite(true);
        m_stateCache.setAlphaWrite(false);
    }

    void GFXAdapter::RegularRenderPassAlgo::rebindPass(RenderPassContext& context, bool flag)
    {
        RenderPassAlgo::rebindPass(context, flag);
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            sendWholeState(*adapter, context);
    }

    void GFXAdapter::LightingRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
    }

    void GFXAdapter::ReflectionPrepassRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setAlphaTest(true);
        m_stateCache.setAlphaRef(255);
        m_stateCache.setColorWrite(false);
        m_stateCache.setAlphaWrite(false);
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
        m_stateCache.setStencilTest(true);
        m_stateCache.setStencilFunc(kCmpAlways);
        m_stateCache.setStencilZPass(kStencilReplace);
        m_stateCache.setStencilZFail(kStencilKeep);
        m_stateCache.setStencilFail(kStencilKeep);
        m_stateCache.setStencilRef(kReflectionStencilMark);
        m_stateCache.setStencilPreMask(kReflectionStencilMark);
        m_stateCache.setStencilWriteMask(kReflectionStencilMark);
    }

    void GFXAdapter::ReflectionRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
        m_stateCache.setStencilTest(true);
        m_stateCache.setStencilFunc(kCmpEqual);
        m_stateCache.setStencilZPass(kStencilKeep);
        m_stateCache.setStencilZFail(kStencilKeep);
        m_stateCache.setStencilFail(kStencilKeep);
        m_stateCache.setStencilRef(kReflectionStencilMark);
        m_stateCache.setStencilPreMask(kReflectionStencilMark);
        m_stateCache.setStencilWriteMask(kReflectionStencilMark);
    }

    void GFXAdapter::ReflectionRenderPassAlgo::rebindPass(RenderPassContext& context, bool flag)
    {
        RenderPassAlgo::rebindPass(context, flag);
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            sendWholeState(*adapter, context);
    }

    void GFXAdapter::RefractionRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
    }

    void GFXAdapter::FluidRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
    }

    void GFXAdapter::FluidRenderPassAlgo::beginPass(RenderPassContext& context, bool flag)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        // The clear below must reach alpha too: the composite reads the fluid's coverage there.
        DrawCallStateCache& cache = context.getStateCache();
        const bool alphaWrite = cache.getAlphaWrite();
        cache.setAlphaWrite(true);
        sendWholeState(*adapter, context);

        RenderPassAlgo::beginPass(context, flag);

        cache.setAlphaWrite(alphaWrite);
        cache.setDepthTest(false);
        cache.setDepthWrite(false);
        sendWholeState(*adapter, context);
        adapter->getFluidPassRecord().hasFluid = false;
    }

    void GFXAdapter::FluidRenderPassAlgo::endPass(RenderPassContext& context, bool resolve)
    {
        RenderPassAlgo::endPass(context, resolve);
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        adapter->init2DRender();
        adapter->drawFluidComposite(context);
        adapter->end2DRender();
    }

    void GFXAdapter::MaskRenderPassAlgo::setupState()
    {
        m_stateCache.clearStateChange();
        m_stateCache.setDepthTest(false);
        m_stateCache.setDepthWrite(false);
    }

    void GFXAdapter::MaskRenderPassAlgo::beginPass(RenderPassContext& context, bool)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        // The mask list also holds entries flagged for the regular pass only.
        context.setPassFilterFlag(buildPassFilterFlag(GFX_ZLIST_PASS_REGULAR) | buildPassFilterFlag(GFX_ZLIST_PASS_MASK));
        const RenderTargetBinding binding(0, adapter->getSceneRenderTarget());
        adapter->setRenderTarget(binding);
        adapter->setMaskTargetBound(true);
        adapter->setCurPassType(context.getPass());
        adapter->clear(1, 1.0f, 1.0f, 1.0f, 1.0f);
        context.getStateCache() = m_stateCache;
        sendWholeState(*adapter, context);
    }

    void GFXAdapter::MaskRenderPassAlgo::endPass(RenderPassContext&, bool)
    {
        // The mask stays in the scene target for the materials that read it.
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->resolveToTexture(adapter->getSceneRenderTarget());
    }
}
