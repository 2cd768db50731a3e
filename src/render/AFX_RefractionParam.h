#pragma once

namespace TYG
{
    /// Refraction of what the refraction pass draws. The initialisers are the values after Reset.
    struct AFX_RefractionParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized

        void Reset() { *this = AFX_RefractionParam(); }
    };
}
