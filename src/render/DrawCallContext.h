#pragma once

#include "render/DrawCallStateCache.h"

namespace TYG
{
    class PrimitiveContext;

    /// The state of one draw call inside a primitive's draw.
    class DrawCallContext
    {
    public:
        explicit DrawCallContext(PrimitiveContext* primitiveContext) : m_primitiveContext(primitiveContext) {}

        /// Not owned.
        DrawCallContext& setPrimitiveContext(PrimitiveContext* primitiveContext)
        {
            m_primitiveContext = primitiveContext;
            return *this;
        }
        PrimitiveContext* getPrimitiveContext() const { return m_primitiveContext; }

        DrawCallStateCache& getStateCache() { return m_stateCache; }
        const DrawCallStateCache& getStateCache() const { return m_stateCache; }

    private:
        PrimitiveContext* m_primitiveContext = nullptr;
        DrawCallStateCache m_stateCache;
    };
}
