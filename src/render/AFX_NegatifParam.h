#pragma once

namespace TYG
{
    /// The frame's negative. The initialisers are the values after Reset.
    struct AFX_NegatifParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized

        void Reset() { *this = AFX_NegatifParam(); }
    };
}
