#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Kaleidoscope. The initialisers are the values after Reset.
    struct AFX_KaleiParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_scale = 1.0f;
        Vec2d m_point0 = Vec2d(0.0f, 1.0f);
        Vec2d m_point1 = Vec2d(1.0f, 1.0f);
        Vec2d m_point2 = Vec2d(1.0f, 0.0f);

        void Reset() { *this = AFX_KaleiParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_KaleiParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
