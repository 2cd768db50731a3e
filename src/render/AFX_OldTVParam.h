#pragma once

#include "files/resource/ResourceID.h"

namespace TYG
{
    /// Old-television look, with a texture of its own. The initialisers are the values after Reset.
    struct AFX_OldTVParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_amount1 = 0.5f;
        bool m_option = false;
        float m_amount2 = 0.5f;
        float m_period = 2.0f; // seconds
        float m_amount3 = 0.2f;
        ResourceID m_texture; // none after Reset; set by its owner from its template, never serialized

        void Reset() { *this = AFX_OldTVParam(); }
    };
}
