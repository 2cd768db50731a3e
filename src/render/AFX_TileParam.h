#pragma once

namespace TYG
{
    /// The frame repeated in tiles. The initialisers are the values after Reset.
    struct AFX_TileParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_tileCount = 2.0f;

        void Reset() { *this = AFX_TileParam(); }
    };
}
