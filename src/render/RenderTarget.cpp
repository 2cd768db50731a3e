#include "render/RenderTarget.h"

#include "render/GFXAdapter.h"

namespace TYG
{
    RenderTarget::RenderTarget(const RenderTargetDesc& desc)
        : Texture(Path("RenderTarget")), m_renderTargetWord(desc.m_renderTargetWord)
    {
        addLogicClient();
        addPhysicClient();
        setStateAndLoaded(ResourceState::Idle, true);
        setSize(desc.m_width, desc.m_height);
    }

    void RenderTarget::release(RenderTarget* target)
    {
        if (target == nullptr)
            return;
        target->resetClients();
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->releaseTexture(target);
        target->setPhysicallyLoaded(false);
        delete target;
    }
}
