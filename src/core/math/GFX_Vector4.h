#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Four floats x, y, z, w (16 bytes): shader constants and four-lane values.
    struct GFX_Vector4
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float w = 0.0f;

        constexpr GFX_Vector4() = default;
        constexpr GFX_Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

        void set(float x_, float y_, float z_, float w_)
        {
            x = x_;
            y = y_;
            z = z_;
            w = w_;
        }
        bool operator==(const GFX_Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
        /// One object group of the four floats in order.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
