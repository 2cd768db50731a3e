#pragma once

#include "render/Texture.h"

#include <cstdint>

namespace TYG
{
    /// What createRenderTarget() is asked for.
    struct RenderTargetDesc
    {
        uint32_t m_width = 0;
        uint32_t m_height = 0;
        uint32_t m_mipCount = 1;
        uint32_t m_pixelFormat = 0;
        uint32_t m_renderTargetWord = 0;
        uint32_t m_extra[3] = {0, 0, 0}; // the platform's own words
    };

    /// A texture the adapter draws into. Created loaded, with one logic and one physic client.
    class RenderTarget : public Texture
    {
    public:
        explicit RenderTarget(const RenderTargetDesc& desc);

        /// Gives the target up at once: the adapter releases its platform side, then it is deleted.
        /// Null is ignored.
        static void release(RenderTarget* target);

        uint32_t getRenderTargetWord() const { return m_renderTargetWord; }

    private:
        uint32_t m_renderTargetWord;
    };
}
