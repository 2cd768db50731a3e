#include "core/math/Quaternion.h"

#include "core/math/Matrix44.h"

namespace simd_tyg
{
    void quatFromAxisAngle(Vector4& out, const Vector4& axis, float angle)
    {
        // No whole-turn reduction here: the half angle stays within [-pi, pi].
        float s, c;
        sinCosPoly(0.5f * angle, s, c);
        out.set(axis.x * s, axis.y * s, axis.z * s, c);
    }

    void quatFromAxisAngle(Vector4& out, const Vector4& axis, const Vector4& angle) { quatFromAxisAngle(out, axis, angle.x); }

    void quatFromMatrix(Vector4& out, const Matrix44& m)
    {
        const float m00 = m.get(0, 0), m01 = m.get(0, 1), m02 = m.get(0, 2);
        const float m10 = m.get(1, 0), m11 = m.get(1, 1), m12 = m.get(1, 2);
        const float m20 = m.get(2, 0), m21 = m.get(2, 1), m22 = m.get(2, 2);

        if (m00 + m11 + m22 > 0.0f)
        {
            const float s = 1.0f + m00 + m11 + m22;
            const float f = 0.5f * rsqrtRefined(s);
            out.set((m12 - m21) * f, (m20 - m02) * f, (m01 - m10) * f, s * f);
        }
        else if (m00 > m11 && m00 > m22)
        {
            const float s = 1.0f + m00 - m11 - m22;
            const float f = 0.5f * rsqrtRefined(s);
            out.set(s * f, (m01 + m10) * f, (m02 + m20) * f, (m12 - m21) * f);
        }
        else if (m11 > m22)
        {
            const float s = 1.0f - m00 + m11 - m22;
            const float f = 0.5f * rsqrtRefined(s);
            out.set((m01 + m10) * f, s * f, (m12 + m21) * f, (m20 - m02) * f);
        }
        else
        {
            const float s = 1.0f - m00 - m11 + m22;
            const float f = 0.5f * rsqrtRefined(s);
            out.set((m02 + m20) * f, (m12 + m21) * f, s * f, (m01 - m10) * f);
        }
    }

    float acosPoly(float u)
    {
        const float oneMinus = 1.0f - u;
        const float root = oneMinus == 0.0f ? 0.0f : oneMinus * rsqrtRefined(oneMinus);
        const float u2 = u * u;
        const float low = 1.5707964f + u * (-0.2145988f + u * (0.08897899f - 0.050174303f * u));
        const float high = u2 * u2 * (0.03089188f + u * (-0.017088126f + u * (0.00667009f - 0.0012624911f * u)));
        return root * (low + high);
    }

    void quatSlerp(Vector4& out, const Vector4& q0, const Vector4& q1, float t)
    {
        Vector4 from = q0;
        float d = q0.dot4(q1);
        if (d <= 0.0f)
        {
            from = -q0;
            d = -d;
        }
        if (d > 0.995f)
        {
            out = from + (q1 - from) * t;
            return;
        }
        const float theta = acosPoly(d);
        const float invSin = rsqrtRefined(1.0f - d * d);
        const float w0 = sinPoly((1.0f - t) * theta) * invSin;
        const float w1 = sinPoly(t * theta) * invSin;
        out = from * w0 + q1 * w1;
    }

    void quatToMatrix(Matrix44& out, const Vector4& q)
    {
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        out.setRow(0, Vector4(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f));
        out.setRow(1, Vector4(2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f));
        out.setRow(2, Vector4(2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f));
    }
}
