#pragma once

#include "render/Viewport.h"

#include <cstdint>

namespace TYG
{
    class Texture;

    /// What setRenderTarget() binds: a colour target and, when set, the viewport to draw in.
    struct RenderTargetBinding
    {
        /// The target is not owned; null binds nothing (hasTarget false).
        RenderTargetBinding(uint64_t key, Texture* colorTarget)
            : m_key(key), m_colorTarget(colorTarget), m_viewport{0, 0, 0, 0, 0.0f, 0.0f},
              m_hasTarget(colorTarget != nullptr)
        {
        }

        void setViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ)
        {
            m_viewport = Viewport{x, y, width, height, minZ, maxZ};
            m_hasViewport = true;
        }

        uint64_t m_key;
        Texture* m_colorTarget;
        void* m_extraTargets[3] = {nullptr, nullptr, nullptr}; // the platform's further buffers
        Viewport m_viewport;
        bool m_hasTarget;
        bool m_hasViewport = false;
    };
}
