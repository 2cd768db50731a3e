#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Blur of the whole frame. The initialisers are the values after Reset.
    struct AFX_BlurParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_pixelSize = 8.0f;
        uint32_t m_passCount = 1;

        void Reset() { *this = AFX_BlurParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_BlurParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
