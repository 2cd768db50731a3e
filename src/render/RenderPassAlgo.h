#pragma once

#include "render/DrawCallStateCache.h"

namespace TYG
{
    class RenderPassContext;

    /// How a render pass starts and ends: the state it starts from and the adapter work around it
    /// (target, clears, resolve). Serves the passes that need nothing of their own.
    class RenderPassAlgo
    {
    public:
        RenderPassAlgo() = default;
        RenderPassAlgo(const RenderPassAlgo&) = delete;
        RenderPassAlgo& operator=(const RenderPassAlgo&) = delete;
        virtual ~RenderPassAlgo() = default;

        /// Fills the state cache once; the default pass keeps the cache defaults.
        virtual void setupState() {}
        /// Binds and clears the pass's target, then sends the whole state cache through the context's.
        virtual void beginPass(RenderPassContext& context, bool flag);
        virtual void endPass(RenderPassContext& context, bool resolve);
        virtual void rebindPass(RenderPassContext& context, bool flag);
        virtual void resolvePass(RenderPassContext& context, bool flag);

        const DrawCallStateCache& getStateCache() const { return m_stateCache; }

    protected:
        DrawCallStateCache m_stateCache;
    };
}
