#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// The frame repeated in tiles. The initialisers are the values after Reset.
    struct AFX_TileParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_tileCount = 2.0f;

        void Reset() { *this = AFX_TileParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_TileParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
