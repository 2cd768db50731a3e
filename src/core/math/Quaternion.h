#pragma once

#include "core/math/Vector4.h"

// Quaternions are plain Vector4 values (x, y, z, w), w the scalar part. They
// follow the row-vector layout of Matrix44: quatToMatrix(quatFromMatrix(m))
// gives back the rotation part of m.
namespace simd_tyg
{
    class Matrix44;

    /// (axis.xyz sin(angle / 2), cos(angle / 2)); the axis is used as given, not
    /// normalised. The angle should lie within [-2pi, 2pi].
    void quatFromAxisAngle(Vector4& out, const Vector4& axis, float angle);
    /// Same, the angle taken from lane 0.
    void quatFromAxisAngle(Vector4& out, const Vector4& axis, const Vector4& angle);
    /// Quaternion of the rotation part of m (rows 0-2, lanes 0-2).
    void quatFromMatrix(Vector4& out, const Matrix44& m);
    /// Spherical blend taking the short way; above a dot of 0.995 a linear,
    /// unnormalised blend.
    void quatSlerp(Vector4& out, const Vector4& q0, const Vector4& q1, float t);
    /// Rows 0-2 of out become the rotation of q (w lanes 0); row 3 is untouched.
    void quatToMatrix(Matrix44& out, const Vector4& q);
    /// The engine's acos polynomial for u in [0, 1].
    float acosPoly(float u);
}
