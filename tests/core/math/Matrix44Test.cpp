#include "core/math/Matrix44.h"
#include "core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::matrix44_test
{
    using simd_tyg::Matrix44;
    using simd_tyg::Vector4;

    namespace
    {
        constexpr float kPi = 3.14159265f;

        ::testing::AssertionResult near(const Matrix44& a, const Matrix44& b, float eps)
        {
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (!(std::fabs(a.get(i, j) - b.get(i, j)) <= eps))
                        return ::testing::AssertionFailure() << "m" << i << j << ": " << a.get(i, j) << " vs " << b.get(i, j);
            return ::testing::AssertionSuccess();
        }

        ::testing::AssertionResult near(const Vector4& a, const Vector4& b, float eps)
        {
            for (int j = 0; j < 4; ++j)
                if (!(std::fabs(a[j] - b[j]) <= eps))
                    return ::testing::AssertionFailure() << "lane " << j << ": " << a[j] << " vs " << b[j];
            return ::testing::AssertionSuccess();
        }

        Matrix44 rows(std::initializer_list<float> v)
        {
            Matrix44 m;
            int k = 0;
            for (float f : v)
            {
                m.set(k / 4, k % 4, f);
                ++k;
            }
            return m;
        }

        // Straightforward double-precision reference of a x b.
        Matrix44 referenceMul(const Matrix44& a, const Matrix44& b)
        {
            Matrix44 r;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                {
                    double s = 0.0;
                    for (int k = 0; k < 4; ++k)
                        s += double(a.get(i, k)) * b.get(k, j);
                    r.set(i, j, float(s));
                }
            return r;
        }

        // Rotation about x, then z, then y, scaled by (2, 3, 0.5), moved to (4, -5, 6).
        Matrix44 affineSample()
        {
            Matrix44 rx, ry, rz, m;
            Matrix44::setRotationX(rx, 0.3f);
            Matrix44::setRotationY(ry, -1.1f);
            Matrix44::setRotationZ(rz, 2.0f);
            Matrix44::mul(m, rx, rz);
            Matrix44::mul(m, m, ry);
            Matrix44 s = rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0.5f, 0, 4, -5, 6, 1});
            Matrix44::mul(m, s, m);
            m.setRow(3, Vector4(4.0f, -5.0f, 6.0f, 1.0f));
            return m;
        }
    }

    TEST(Matrix44Estimates, KnownValuesAndPrecisionOverASweep)
    {
        // The 8-bit table answers for 1.0; the one Newton step brings both within
        // a few units in 10^5 everywhere.
        EXPECT_EQ(simd_tyg::recipEstimate(1.0f), 0.998046875f);
        EXPECT_EQ(simd_tyg::rsqrtEstimate(1.0f), 0.998046875f);
        EXPECT_TRUE(std::isinf(simd_tyg::recipEstimate(0.0f)));
        EXPECT_TRUE(std::isinf(simd_tyg::rsqrtEstimate(0.0f)));
        EXPECT_TRUE(std::isinf(simd_tyg::recipRefined(0.0f)));
        EXPECT_TRUE(std::isnan(simd_tyg::rsqrtEstimate(-4.0f)));

        for (float x = 1e-6f; x < 1e7f; x *= 1.0137f)
        {
            for (float v : {x, -x})
            {
                const double recip = 1.0 / v;
                EXPECT_NEAR(simd_tyg::recipEstimate(v) / recip, 1.0, 1.0 / 256) << v;
                EXPECT_NEAR(simd_tyg::recipRefined(v) / recip, 1.0, 2e-5) << v;
            }
            const double rsqrt = 1.0 / std::sqrt(double(x));
            EXPECT_NEAR(simd_tyg::rsqrtEstimate(x) / rsqrt, 1.0, 1.0 / 256) << x;
            EXPECT_NEAR(simd_tyg::rsqrtRefined(x) / rsqrt, 1.0, 3e-5) << x;
        }
    }

    TEST(Matrix44Estimates, PolynomialSineAndAcos)
    {
        // The fold is exact over the range the builders and quaternions use.
        for (float x = -kPi; x <= 1.5f * kPi; x += 0.01f)
            EXPECT_NEAR(simd_tyg::sinPoly(x), std::sin(double(x)), 2e-6) << x;
        for (float u = 0.0f; u <= 1.0f; u += 0.001f)
            EXPECT_NEAR(simd_tyg::acosPoly(u), std::acos(double(u)), 1e-4) << u;
        EXPECT_EQ(simd_tyg::acosPoly(1.0f), 0.0f);
    }

    TEST(Matrix44Rotation, BuildersKnownAnswers)
    {
        Matrix44 m;
        Matrix44::setRotationZ(m, kPi / 2);
        EXPECT_TRUE(near(m, rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 1e-6f));
        Matrix44::setRotationY(m, kPi / 2);
        EXPECT_TRUE(near(m, rows({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}), 1e-6f));
        Matrix44::setRotationX(m, kPi / 2);
        EXPECT_TRUE(near(m, rows({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}), 1e-6f));

        // Whole turns are taken off first, so far angles still land on the polynomial's range.
        struct Case
        {
            float angle;
            float equivalent;
        };
        const Case cases[] = {{2 * kPi + 0.5f, 0.5f}, {-2 * kPi + 0.5f, 0.5f}, {-3.0f, -3.0f}, {3.0f, 3.0f}, {40 * kPi - 1.0f, -1.0f}, {-7.5f, -7.5f + 2 * kPi}};
        for (const Case& c : cases)
        {
            Matrix44 a, b;
            Matrix44::setRotationX(a, c.angle);
            b = rows({1, 0, 0, 0, 0, std::cos(c.equivalent), std::sin(c.equivalent), 0, 0, -std::sin(c.equivalent), std::cos(c.equivalent), 0, 0, 0, 0, 1});
            EXPECT_TRUE(near(a, b, 2e-5f)) << c.angle;
            Matrix44 member;
            member.setRotationX(c.angle);
            EXPECT_EQ(member, a);
        }
    }

    TEST(Matrix44Product, MulAndAffineFormsWithAliasing)
    {
        const Matrix44 a = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        const Matrix44 b = rows({0.5f, -1, 2, 0, 3, 0.25f, -2, 1, -1, 4, 1, 0, 2, -3, 0.5f, 1});
        const Matrix44 expected = referenceMul(a, b);

        Matrix44 out;
        Matrix44::mul(out, a, b);
        EXPECT_TRUE(near(out, expected, 1e-4f));
        Matrix44 aliasA = a, aliasB = b;
        Matrix44::mul(aliasA, aliasA, b);
        Matrix44::mul(aliasB, a, aliasB);
        EXPECT_EQ(aliasA, out);
        EXPECT_EQ(aliasB, out);
        Matrix44 square = a;
        Matrix44::mul(square, square, square);
        EXPECT_TRUE(near(square, referenceMul(a, a), 1e-3f));

        // mulAffine never reads column 3 of a, and with an affine a it equals mul.
        Matrix44 affineA = affineSample();
        Matrix44 affineB = affineSample();
        Matrix44::setRotationZ(affineB, 0.7f);
        affineB.setRow(3, Vector4(1, 2, 3, 1));
        Matrix44 full, affine;
        Matrix44::mul(full, affineA, affineB);
        for (int i = 0; i < 4; ++i)
            affineA.set(i, 3, NAN);
        Matrix44::mulAffine(affine, affineA, affineB);
        EXPECT_TRUE(near(affine, full, 1e-5f));
        Matrix44::mulAffine(affineA, affineA, affineB);
        EXPECT_TRUE(near(affineA, full, 1e-5f));

        // mul33 leaves row 3 of out as it was.
        Matrix44 keep = rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 10});
        Matrix44::mul33(keep, affineSample(), affineB);
        EXPECT_TRUE(near(keep.getRow(3), Vector4(7, 8, 9, 10), 0.0f));
        EXPECT_TRUE(near(keep.getRow(0), full.getRow(0), 1e-5f));
    }

    TEST(Matrix44Inverse, GeneralInverseKnownCases)
    {
        struct Case
        {
            const char* name;
            Matrix44 m;
            float eps;
        };
        const Case cases[] = {
            {"affine", affineSample(), 1e-5f},
            {"projective", rows({2, 0, 1, 0, 1, 3, 0, 1, 0, -1, 4, 0, 1, 2, 0, 1}), 1e-5f},
            {"dense", rows({4, 7, 2, 3, 0, 5, 1, 1, 3, 1, 6, 2, 1, 2, 3, 9}), 1e-5f},
        };
        for (const Case& c : cases)
        {
            Matrix44 inv, product;
            Matrix44::inverse(inv, c.m);
            Matrix44::mul(product, c.m, inv);
            EXPECT_TRUE(near(product, Matrix44::Identity(), c.eps)) << c.name;
            Matrix44 inPlace = c.m;
            Matrix44::inverse(inPlace, inPlace);
            EXPECT_EQ(inPlace, inv) << c.name;
        }

        // Exactly singular: the identity, whatever was in out.
        Matrix44 out = affineSample();
        Matrix44::inverse(out, rows({1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 0, 1}));
        EXPECT_EQ(out, Matrix44::Identity());

        // A tiny but non-zero determinant is not clamped.
        Matrix44::inverse(out, rows({1e-10f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        EXPECT_NEAR(out.get(0, 0), 1e10f, 1e4f);
    }

    TEST(Matrix44Inverse, AffineInverseAndNormalizeAxes)
    {
        Matrix44 out;
        Matrix44::inverseAffine(out, rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
        EXPECT_TRUE(near(out.getRow(3), Vector4(-1, -2, -3, 1), 1e-4f));
        EXPECT_TRUE(near(out.getRow(0), Vector4(1, 0, 0, 0), 1e-4f));

        const Matrix44 m = affineSample();
        Matrix44 inv, product;
        Matrix44::inverseAffine(inv, m);
        Matrix44::mul(product, m, inv);
        EXPECT_TRUE(near(product, Matrix44::Identity(), 1e-4f));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(inv.get(i, 3), 0.0f);
        Matrix44 inPlace = m;
        Matrix44::inverseAffine(inPlace, inPlace);
        EXPECT_EQ(inPlace, inv);

        // Unit axes, w lanes scaled with them, row 3 untouched.
        Matrix44 n = m;
        n.set(0, 3, 4.0f);
        Matrix44::normalizeAxes(n, n);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(n.getRow(i).dot3(n.getRow(i)), 1.0f, 6e-5f) << i;
        EXPECT_NEAR(n.get(0, 3), 2.0f, 1e-4f); // row 0 had length 2
        EXPECT_EQ(n.getRow(3), m.getRow(3));
    }

    TEST(Matrix44Quaternion, MatrixRoundTripsCoverEveryCase)
    {
        // Angles near pi select the case of the axis' largest component (x, y, z);
        // the others the trace case. Tilted axes make every off-diagonal sum count.
        struct Case
        {
            float ax, ay, az, angle;
        };
        const Case cases[] = {{0.8f, 0.48f, 0.36f, 3.0f}, {0.36f, -0.8f, 0.48f, 3.0f}, {0.48f, 0.36f, 0.8f, -3.0f}, {1, 0, 0, 3.1f},
                              {0, 0, 1, 0.4f},           {0.6f, -0.8f, 0, 1.0f},       {0, 0, 1, 0.0f}};
        for (const Case& c : cases)
        {
            Vector4 q, back;
            simd_tyg::quatFromAxisAngle(q, Vector4(c.ax, c.ay, c.az, 0), c.angle);
            const float h = 0.5f * c.angle;
            EXPECT_TRUE(near(q, Vector4(c.ax * std::sin(h), c.ay * std::sin(h), c.az * std::sin(h), std::cos(h)), 2e-6f)) << c.angle;

            Matrix44 m;
            simd_tyg::quatToMatrix(m, q);
            simd_tyg::quatFromMatrix(back, m);
            if (back.dot4(q) < 0.0f)
                back = -back;
            EXPECT_TRUE(near(back, q, 1e-4f)) << c.ax << c.ay << c.az << " " << c.angle;
        }

        // The quaternion of a builder's matrix gives the builder's matrix back.
        Matrix44 rz, ry, r, again;
        Matrix44::setRotationZ(rz, 1.3f);
        Matrix44::setRotationY(ry, -2.2f);
        Matrix44::mul(r, rz, ry);
        Vector4 q;
        simd_tyg::quatFromMatrix(q, r);
        simd_tyg::quatToMatrix(again, q);
        EXPECT_TRUE(near(again, r, 1e-4f));
    }

    TEST(Matrix44Quaternion, SlerpLinearShortWayAndSpherical)
    {
        // Dot 0.999: the plain linear blend, not normalised.
        const Vector4 a(0, 0, 0, 1);
        const Vector4 b(0, 0, std::sqrt(1.0f - 0.999f * 0.999f), 0.999f);
        Vector4 out;
        simd_tyg::quatSlerp(out, a, b, 0.5f);
        EXPECT_EQ(out, a + (b - a) * 0.5f);

        // Dot -0.5: q0 is negated first, the midpoint of -q0 and q1 comes out.
        const Vector4 far(0, 0, std::sqrt(0.75f), -0.5f);
        simd_tyg::quatSlerp(out, a, far, 0.5f);
        EXPECT_TRUE(near(out, Vector4(0, 0, 0.5f, -std::sqrt(0.75f)), 1e-4f));

        // Rotation about z by 1.2, a quarter of the way: rotation by 0.3.
        Vector4 q0, q1;
        simd_tyg::quatFromAxisAngle(q0, Vector4(0, 0, 1, 0), 0.0f);
        simd_tyg::quatFromAxisAngle(q1, Vector4(0, 0, 1, 0), 1.2f);
        simd_tyg::quatSlerp(out, q0, q1, 0.25f);
        EXPECT_TRUE(near(out, Vector4(0, 0, std::sin(0.15f), std::cos(0.15f)), 1e-4f));
    }

    TEST(Matrix44Quaternion, InterpolateBlendsRotationAndTranslation)
    {
        Matrix44 a, b, expected, out;
        Matrix44::setRotationZ(a, 0.2f);
        Matrix44::setRotationZ(b, 1.0f);
        b.setRow(3, Vector4(10, 20, 30, 1));
        Matrix44::interpolate(out, a, b, 0.5f);
        Matrix44::setRotationZ(expected, 0.6f);
        expected.setRow(3, Vector4(5, 10, 15, 1));
        EXPECT_TRUE(near(out, expected, 2e-4f));

        Matrix44::slerpRotation(out, a, b, 0.5f);
        expected.setRow(3, Vector4(0, 0, 0, 1));
        EXPECT_TRUE(near(out, expected, 2e-4f));
    }
}
