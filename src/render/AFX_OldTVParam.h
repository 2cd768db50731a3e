#pragma once

#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class Texture;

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

        /// The texture when the handle names a texture that is loaded; null otherwise.
        Texture* getTexture() const;

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_OldTVParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
