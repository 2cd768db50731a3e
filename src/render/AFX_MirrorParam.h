#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Mirror. The initialisers are the values after Reset.
    struct AFX_MirrorParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_offsetX = 0.0f;
        float m_offsetY = 0.0f;

        void Reset() { *this = AFX_MirrorParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_MirrorParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
