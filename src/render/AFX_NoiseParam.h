#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Noise over the frame. The initialisers are the values after Reset.
    struct AFX_NoiseParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_amount = 0.5f;
        float m_scale = 1.0f;

        void Reset() { *this = AFX_NoiseParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_NoiseParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
