#pragma once

#include "core/math/Color.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// An optional lighting block of a primitive's parameters. The renderer only carries it:
    /// it is copied, compared and serialized with its parameter block, never read here.
    class NormalLightingParam
    {
    public:
        bool operator==(const NormalLightingParam& other) const;
        bool operator!=(const NormalLightingParam& other) const { return !(*this == other); }
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        float m_param0 = 0.0f;
        float m_param1 = 1.0f;
        Vec3d m_vector = Vec3d(0.0f, 0.0f, 0.0f);
        bool m_flag = false;
        Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        float m_param2 = 2.0f;
        float m_param3 = 0.5f;
        float m_param4 = 30.0f;
    };
}
