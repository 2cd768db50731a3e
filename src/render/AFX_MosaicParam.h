#pragma once

namespace TYG
{
    /// The frame in large pixels. The initialisers are the values after Reset.
    struct AFX_MosaicParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_pixelSize = 2.0f;

        void Reset() { *this = AFX_MosaicParam(); }
    };
}
