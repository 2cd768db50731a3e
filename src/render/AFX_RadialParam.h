#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Radial blur about a centre. The initialisers are the values after Reset.
    struct AFX_RadialParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        Vec2d m_center = Vec2d(0.0f, 0.0f);
        float m_amount = 10.0f;
        float m_scale = 1.0f;

        void Reset() { *this = AFX_RadialParam(); }

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_RadialParam& incoming);
        /// use, center, scale, amount: the two floats in the reverse of their declaration order.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
