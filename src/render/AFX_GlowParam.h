#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Glow of the bright parts of the frame. The initialisers are the values after Reset.
    struct AFX_GlowParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_factor = 1.0f;
        uint32_t m_pixelSize = 8;
        uint32_t m_passCount = 1;
        bool m_useToneMap = false;
        float m_toneMapBias = 0.0f;
        float m_toneMapScale = 1.0f;

        void Reset() { *this = AFX_GlowParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_GlowParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
