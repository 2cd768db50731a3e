#pragma once

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
}

// Four-lane float values of the matrix code: rows of a Matrix44 and quaternions
// (x, y, z, w with w the scalar part). The lane helpers below are the engine's
// own approximations; animation data was authored against their precision, so
// they are evaluated in software and give the same bits on every host.
namespace simd_tyg
{
    struct alignas(16) Vector4
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float w = 0.0f;

        constexpr Vector4() = default;
        constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

        void set(float x_, float y_, float z_, float w_)
        {
            x = x_;
            y = y_;
            z = z_;
            w = w_;
        }
        float operator[](int lane) const { return (&x)[lane]; }
        float& operator[](int lane) { return (&x)[lane]; }

        Vector4 operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
        Vector4 operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
        Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
        Vector4 operator*(float s) const { return Vector4(x * s, y * s, z * s, w * s); }
        /// Lane-wise product.
        Vector4 operator*(const Vector4& v) const { return Vector4(x * v.x, y * v.y, z * v.z, w * v.w); }
        bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }

        /// x*v.x + y*v.y + z*v.z + w*v.w, summed left to right.
        float dot4(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
        float dot3(const Vector4& v) const { return x * v.x + y * v.y + z * v.z; }
        /// Three-lane cross product; w is 0.
        Vector4 cross3(const Vector4& v) const { return Vector4(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x, 0.0f); }

        /// Archive form: lanes 0 to 3, each as a float.
        void serialize(TYG::ArchiveMemory& ar);
    };

    /// Reciprocal estimate, 8 significant bits (the NEON table). Zero gives an
    /// infinity of its sign, magnitudes of 2^126 and above give 0.
    float recipEstimate(float x);
    /// Reciprocal square root estimate, 8 significant bits (the NEON table).
    /// Zero gives +infinity, a negative value NaN.
    float rsqrtEstimate(float x);
    /// recipEstimate refined by one Newton-Raphson step: r (2 - x r).
    float recipRefined(float x);
    /// rsqrtEstimate refined by one Newton-Raphson step: r (3 - x r^2) / 2.
    float rsqrtRefined(float x);

    /// The engine's folded polynomial sine. Exact to float precision for x in
    /// [-pi, 3pi/2]; below -pi the sign comes out wrong (the fold ORs the sign
    /// bits), which is why every caller reduces its argument first.
    float sinPoly(float x);
    /// Whole-turn reduction to about [-pi, pi] used by the rotation builders.
    float reduceTurn(float a);
    /// sin and cos of a through sinPoly, the cosine as the sine of a + pi/2.
    void sinCosPoly(float a, float& s, float& c);
}
