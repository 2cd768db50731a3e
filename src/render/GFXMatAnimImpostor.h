#pragma once

#include "core/math/AABB.h"
#include "core/math/ColorInteger.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Carried with a shader template and written back unchanged; nothing reads it.
    struct GFXMatAnimImpostor
    {
        float floatParams[5] = {};
        int32_t intParams[3] = {};
        ColorInteger color;
        AABB bounds;
        float extraParam = 0.0f;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
