#pragma once

namespace TYG
{
    /// Fish-eye lens. The initialisers are the values after Reset.
    struct AFX_EyeFishParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_amount = 2.0f;
        float m_scale = 1.0f;

        void Reset() { *this = AFX_EyeFishParam(); }
    };
}
