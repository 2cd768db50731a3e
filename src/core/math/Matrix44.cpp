#include "core/math/Matrix44.h"

#include "core/math/Quaternion.h"
#include "core/serialize/ArchiveMemory.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace simd_tyg
{
    namespace
    {
        // Every path below multiplies and adds lane by lane in the same order
        // (no fused operations), so the SSE and the plain forms give equal bits.
#if defined(__SSE__)
        inline __m128 splat(float v) { return _mm_set1_ps(v); }
        inline __m128 load(const Vector4& v) { return _mm_load_ps(&v.x); }
        inline void store(Vector4& out, __m128 v) { _mm_store_ps(&out.x, v); }
#endif

        float det3(float a, float b, float c, float d, float e, float f, float g, float h, float i)
        {
            return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        }
    }

    void Matrix44::setIdentity()
    {
        m_rows[0].set(1.0f, 0.0f, 0.0f, 0.0f);
        m_rows[1].set(0.0f, 1.0f, 0.0f, 0.0f);
        m_rows[2].set(0.0f, 0.0f, 1.0f, 0.0f);
        m_rows[3].set(0.0f, 0.0f, 0.0f, 1.0f);
    }

    bool Matrix44::operator==(const Matrix44& m) const
    {
        return m_rows[0] == m.m_rows[0] && m_rows[1] == m.m_rows[1] && m_rows[2] == m.m_rows[2] && m_rows[3] == m.m_rows[3];
    }

    const Matrix44& Matrix44::Identity()
    {
        static const Matrix44 s_identity;
        return s_identity;
    }

    void Matrix44::mul(Matrix44& out, const Matrix44& a, const Matrix44& b)
    {
#if defined(__SSE__)
        const __m128 b0 = load(b.m_rows[0]), b1 = load(b.m_rows[1]), b2 = load(b.m_rows[2]), b3 = load(b.m_rows[3]);
        __m128 r[4];
        for (int i = 0; i < 4; ++i)
        {
            const Vector4& ai = a.m_rows[i];
            __m128 acc = _mm_mul_ps(splat(ai.x), b0);
            acc = _mm_add_ps(acc, _mm_mul_ps(splat(ai.y), b1));
            acc = _mm_add_ps(acc, _mm_mul_ps(splat(ai.z), b2));
            r[i] = _mm_add_ps(acc, _mm_mul_ps(splat(ai.w), b3));
        }
        for (int i = 0; i < 4; ++i)
            store(out.m_rows[i], r[i]);
#else
        Vector4 r[4];
        for (int i = 0; i < 4; ++i)
        {
            const Vector4& ai = a.m_rows[i];
            r[i] = b.m_rows[0] * ai.x + b.m_rows[1] * ai.y + b.m_rows[2] * ai.z + b.m_rows[3] * ai.w;
        }
        for (int i = 0; i < 4; ++i)
            out.m_rows[i] = r[i];
#endif
    }

    void Matrix44::mul33(Matrix44& out, const Matrix44& a, const Matrix44& b)
    {
#if defined(__SSE__)
        const __m128 b0 = load(b.m_rows[0]), b1 = load(b.m_rows[1]), b2 = load(b.m_rows[2]);
        __m128 r[3];
        for (int i = 0; i < 3; ++i)
        {
            const Vector4& ai = a.m_rows[i];
            __m128 acc = _mm_mul_ps(splat(ai.x), b0);
            acc = _mm_add_ps(acc, _mm_mul_ps(splat(ai.y), b1));
            r[i] = _mm_add_ps(acc, _mm_mul_ps(splat(ai.z), b2));
        }
        for (int i = 0; i < 3; ++i)
            store(out.m_rows[i], r[i]);
#else
        Vector4 r[3];
        for (int i = 0; i < 3; ++i)
        {
            const Vector4& ai = a.m_rows[i];
            r[i] = b.m_rows[0] * ai.x + b.m_rows[1] * ai.y + b.m_rows[2] * ai.z;
        }
        for (int i = 0; i < 3; ++i)
            out.m_rows[i] = r[i];
#endif
    }

    void Matrix44::mulAffine(Matrix44& out, const Matrix44& a, const Matrix44& b)
    {
        const Vector4 a3 = a.m_rows[3];
        const Vector4 b0 = b.m_rows[0], b1 = b.m_rows[1], b2 = b.m_rows[2], b3 = b.m_rows[3];
        mul33(out, a, b);
        out.m_rows[3] = b3 + b0 * a3.x + b1 * a3.y + b2 * a3.z;
    }

    void Matrix44::normalizeAxes(Matrix44& out, const Matrix44& m)
    {
        for (int i = 0; i < 3; ++i)
        {
            const Vector4& row = m.m_rows[i];
            const float s = row.x * row.x + row.y * row.y + row.z * row.z;
            out.m_rows[i] = row * rsqrtRefined(s);
        }
        out.m_rows[3] = m.m_rows[3];
    }

    void Matrix44::inverseAffine(Matrix44& out, const Matrix44& m)
    {
        const Vector4 r0 = m.m_rows[0], r1 = m.m_rows[1], r2 = m.m_rows[2], t = m.m_rows[3];
        const Vector4 c0 = r1.cross3(r2);
        const Vector4 c1 = r2.cross3(r0);
        const Vector4 c2 = r0.cross3(r1);
        const float inv = recipRefined(r0.dot3(c0));
        const Vector4 o0(c0.x * inv, c1.x * inv, c2.x * inv, 0.0f);
        const Vector4 o1(c0.y * inv, c1.y * inv, c2.y * inv, 0.0f);
        const Vector4 o2(c0.z * inv, c1.z * inv, c2.z * inv, 0.0f);
        out.m_rows[0] = o0;
        out.m_rows[1] = o1;
        out.m_rows[2] = o2;
        out.m_rows[3] = -(o0 * t.x + o1 * t.y + o2 * t.z) + Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void Matrix44::inverse(Matrix44& out, const Matrix44& m)
    {
        float a[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                a[i][j] = m.m_rows[i][j];

        // cof[i][j]: signed minor leaving out row i and column j.
        float cof[4][4];
        for (int i = 0; i < 4; ++i)
        {
            int r[3], n = 0;
            for (int k = 0; k < 4; ++k)
                if (k != i)
                    r[n++] = k;
            for (int j = 0; j < 4; ++j)
            {
                int c[3], p = 0;
                for (int k = 0; k < 4; ++k)
                    if (k != j)
                        c[p++] = k;
                const float minor = det3(a[r[0]][c[0]], a[r[0]][c[1]], a[r[0]][c[2]], a[r[1]][c[0]], a[r[1]][c[1]], a[r[1]][c[2]], a[r[2]][c[0]], a[r[2]][c[1]],
                                         a[r[2]][c[2]]);
                cof[i][j] = ((i + j) & 1) ? -minor : minor;
            }
        }

        // Laplace expansion along column 0.
        const float det = a[0][0] * cof[0][0] + a[1][0] * cof[1][0] + a[2][0] * cof[2][0] + a[3][0] * cof[3][0];
        if (det == 0.0f)
        {
            out.setIdentity();
            return;
        }
        const float inv = 1.0f / det;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                out.m_rows[j][i] = cof[i][j] * inv;
    }

    void Matrix44::setRotationX(Matrix44& out, float angle)
    {
        float s, c;
        sinCosPoly(reduceTurn(angle), s, c);
        out.m_rows[0].set(1.0f, 0.0f, 0.0f, 0.0f);
        out.m_rows[1].set(0.0f, c, s, 0.0f);
        out.m_rows[2].set(0.0f, -s, c, 0.0f);
        out.m_rows[3].set(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void Matrix44::setRotationY(Matrix44& out, float angle)
    {
        float s, c;
        sinCosPoly(reduceTurn(angle), s, c);
        out.m_rows[0].set(c, 0.0f, -s, 0.0f);
        out.m_rows[1].set(0.0f, 1.0f, 0.0f, 0.0f);
        out.m_rows[2].set(s, 0.0f, c, 0.0f);
        out.m_rows[3].set(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void Matrix44::setRotationZ(Matrix44& out, float angle)
    {
        float s, c;
        sinCosPoly(reduceTurn(angle), s, c);
        out.m_rows[0].set(c, s, 0.0f, 0.0f);
        out.m_rows[1].set(-s, c, 0.0f, 0.0f);
        out.m_rows[2].set(0.0f, 0.0f, 1.0f, 0.0f);
        out.m_rows[3].set(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void Matrix44::interpolate(Matrix44& out, const Matrix44& a, const Matrix44& b, float t)
    {
        Vector4 qa, qb, q;
        quatFromMatrix(qa, a);
        quatFromMatrix(qb, b);
        quatSlerp(q, qa, qb, t);
        const Vector4 translation = a.m_rows[3] + (b.m_rows[3] - a.m_rows[3]) * t;
        quatToMatrix(out, q);
        out.m_rows[3] = translation;
    }

    void Matrix44::slerpRotation(Matrix44& out, const Matrix44& a, const Matrix44& b, float t)
    {
        Vector4 qa, qb, q;
        quatFromMatrix(qa, a);
        quatFromMatrix(qb, b);
        quatSlerp(q, qa, qb, t);
        quatToMatrix(out, q);
        out.m_rows[3].set(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void Matrix44::serialize(TYG::ArchiveMemory& ar)
    {
        for (Vector4& row : m_rows)
            row.serialize(ar);
    }
}
