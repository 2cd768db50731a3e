#pragma once

#include <cstdint>

namespace TYG
{
    /// Base of the Z-list entries that are not primitives (after-effects, render parameters).
    class GFXObject
    {
    public:
        /// One bit per viewport class; a view files the object only when its flags accept them.
        uint32_t getViewportVisibility() const { return m_viewportVisibility; }
        void setViewportVisibility(uint32_t bits) { m_viewportVisibility = bits; }
        /// These objects take part in no render pass, so their lists' pass flag stays 0.
        uint32_t getPassFilterFlag() const { return 0; }

    private:
        uint32_t m_viewportVisibility = 0xFFFFu; // every viewport
    };
}
