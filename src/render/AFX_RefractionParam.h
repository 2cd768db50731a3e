#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Refraction of what the refraction pass draws. The initialisers are the values after Reset.
    struct AFX_RefractionParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized

        void Reset() { *this = AFX_RefractionParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_RefractionParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
