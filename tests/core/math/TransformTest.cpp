#include "core/math/Transform2d.h"
#include "core/math/Transform3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::transform_test
{
    using TYG::matrix2d;
    using TYG::Transform2d;
    using TYG::Transform3d;
    using TYG::Vec2d;
    using TYG::Vec3d;

    namespace
    {
        constexpr float kPi = 3.14159265f;

        ::testing::AssertionResult near(const Vec2d& a, const Vec2d& b, float eps = 1e-5f)
        {
            if (a.IsEqual(b, eps))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "(" << a.x() << ", " << a.y() << ") vs (" << b.x() << ", " << b.y() << ")";
        }

        ::testing::AssertionResult near(const Vec3d& a, const Vec3d& b, float eps = 1e-5f)
        {
            if (std::fabs(a.z() - b.z()) <= eps && a.truncateTo2D().IsEqual(b.truncateTo2D(), eps))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "(" << a.x() << ", " << a.y() << ", " << a.z() << ") vs (" << b.x() << ", " << b.y() << ", " << b.z() << ")";
        }
    }

    TEST(Matrix2d, ProductsAndDegenerateAxes)
    {
        // Axes (2, 0) and (0, 3) rotated a quarter turn: (0, 2) and (-3, 0).
        const matrix2d m(Vec2d(0, 2), Vec2d(-3, 0));
        const Vec2d v(1, 1);
        EXPECT_TRUE(near(TYG::mulMatrix2d(m, v), Vec2d(-3, 2)));
        EXPECT_TRUE(near(TYG::mulMatrix2dT(m, TYG::mulMatrix2d(m, v)), v));
        EXPECT_TRUE(near(TYG::mulMatrix2dNoScale(m, v), Vec2d(-1, 1)));
        EXPECT_TRUE(near(TYG::mulMatrix2dTNoScale(m, Vec2d(-1, 1)), v));

        // Apply b, then a.
        matrix2d a, b;
        a.set(0, 1, -1, 0);
        b.set(2, 0, 0, 1);
        EXPECT_TRUE(near(TYG::mulMatrix2d(a * b, v), TYG::mulMatrix2d(a, TYG::mulMatrix2d(b, v))));
        EXPECT_TRUE(a * b != b * a);

        // An axis of squared length 0.000001 (length 0.001) makes the inverse forms
        // answer zero; the length limit of the no-scale form is 0.00001 itself.
        struct Case
        {
            Vec2d axisX;
            Vec2d axisY;
            bool scaledZero;
            bool unscaledZero;
        };
        const Case cases[] = {
            {Vec2d(0.001f, 0), Vec2d(0, 1), true, false},
            {Vec2d(1, 0), Vec2d(0, 0.001f), true, false},
            {Vec2d(0.000005f, 0), Vec2d(0, 1), true, true},
            {Vec2d(0.004f, 0), Vec2d(0, 1), false, false},
        };
        for (const Case& c : cases)
        {
            const matrix2d d(c.axisX, c.axisY);
            EXPECT_EQ(TYG::mulMatrix2dT(d, Vec2d(3, 4)) == Vec2d::Zero, c.scaledZero) << c.axisX.x() << " " << c.axisY.y();
            EXPECT_EQ(TYG::mulMatrix2dTNoScale(d, Vec2d(3, 4)) == Vec2d::Zero, c.unscaledZero) << c.axisX.x() << " " << c.axisY.y();
        }
    }

    TEST(Transform2d, SetFromMapsAndRoundTrips)
    {
        // Scale first, then the flip negates axisX; the angle is read from axisY alone.
        Transform2d flipped;
        flipped.setFrom(Vec2d(3, 4), 0.0f, Vec2d(2, 1), true);
        EXPECT_TRUE(near(flipped.transformPos(Vec2d(1, 1)), Vec2d(1, 5)));
        EXPECT_TRUE(near(flipped.transformVector(Vec2d(1, 0)), Vec2d(-2, 0)));
        EXPECT_EQ(flipped.getAngle(), 0.0f);
        EXPECT_TRUE(near(flipped.getScale(), Vec2d(2, 1)));

        struct Case
        {
            Vec2d pos;
            float angle;
            Vec2d scale;
        };
        const Case cases[] = {
            {Vec2d(0, 0), 0.0f, Vec2d(1, 1)},
            {Vec2d(10, -4), 0.7f, Vec2d(2, 0.5f)},
            {Vec2d(-3, 8), -2.5f, Vec2d(0.25f, 3)},
            {Vec2d(1, 1), kPi / 2, Vec2d(1, 1)},
        };
        const Vec2d points[] = {Vec2d(0, 0), Vec2d(1, 0), Vec2d(-7, 2.5f)};
        for (const Case& c : cases)
        {
            const Transform2d t(c.pos, c.angle, c.scale, false);
            EXPECT_NEAR(t.getAngle(), c.angle, 1e-6f) << c.angle;
            EXPECT_TRUE(near(t.getScale(), c.scale)) << c.angle;
            const Vec2d dir(std::cos(c.angle), std::sin(c.angle));
            EXPECT_TRUE(near(t.transformPos(Vec2d(1, 0)), c.pos + dir * c.scale.x())) << c.angle;
            EXPECT_TRUE(near(t.rotateVector(Vec2d(1, 0)), dir)) << c.angle;
            for (const Vec2d& p : points)
                EXPECT_TRUE(near(t.inverseTransformPos(t.transformPos(p)), p, 1e-4f)) << c.angle;
            EXPECT_NEAR(t.transformAngle(0.2f), c.angle + 0.2f, 1e-5f);
            EXPECT_NEAR(t.inverseTransformAngle(c.angle + 0.2f), 0.2f, 1e-5f);
            // The short forms are the full form with scale (1, 1) and no flip.
            Transform2d shortForm, fullForm;
            shortForm.setFrom(c.pos, c.angle);
            fullForm.setFrom(c.pos, c.angle, Vec2d::One, false);
            EXPECT_EQ(shortForm, fullForm);
        }
    }

    TEST(Transform2d, PivotFormTurnsAboutThePivotBeforeScaling)
    {
        // With unit scale the pivot stays where it was (moved by pos).
        Transform2d t;
        t.setFrom(Vec2d(10, 0), kPi / 2, Vec2d(1, 1), Vec2d(1, 0));
        EXPECT_TRUE(near(t.transformPos(Vec2d(1, 0)), Vec2d(11, 0)));
        // The pivot goes through the rotation only, so a scale moves it.
        t.setFrom(Vec2d(10, 0), kPi / 2, Vec2d(2, 2), Vec2d(1, 0));
        EXPECT_TRUE(near(t.transformPos(Vec2d(1, 0)), Vec2d(11, 1)));
        // Angle exactly 0: axes exactly (scale.x, 0) and (0, scale.y).
        t.setFrom(Vec2d(0, 0), 0.0f, Vec2d(2, 3), Vec2d(5, 5));
        EXPECT_EQ(t.getRot(), matrix2d(Vec2d(2, 0), Vec2d(0, 3)));
        EXPECT_EQ(t.getPos(), Vec2d(0, 0));
    }

    TEST(Transform2d, CompositionAndInverse)
    {
        const Transform2d t(Vec2d(5, -2), 0.6f, Vec2d(2, 3), true);
        const Transform2d u(Vec2d(-1, 4), -1.3f, Vec2d(0.5f, 1), false);
        const Vec2d p(3, 7);
        EXPECT_TRUE(near((t * u).transformPos(p), t.transformPos(u.transformPos(p)), 1e-4f));
        EXPECT_EQ(t.transform(u), t * u);
        Transform2d identity;
        identity.setIdentity();
        EXPECT_EQ(t * identity, t);

        // The axes are inverted; the translation is only negated, which data relies on.
        struct Case
        {
            float angle;
            Vec2d scale;
        };
        for (const Case& c : {Case{0.0f, Vec2d(1, 1)}, Case{kPi / 2, Vec2d(1, 1)}, Case{0.8f, Vec2d(2, 0.5f)}})
        {
            const Transform2d source(Vec2d(5, 0), c.angle, c.scale, false);
            Transform2d inv;
            inv.inverse(source);
            EXPECT_EQ(inv.getPos(), Vec2d(-5, 0)) << c.angle;
            const matrix2d product = inv.getRot() * source.getRot();
            EXPECT_TRUE(near(product.getAxisX(), Vec2d(1, 0))) << c.angle;
            EXPECT_TRUE(near(product.getAxisY(), Vec2d(0, 1))) << c.angle;
            Transform2d self = source;
            self.inverse(self);
            EXPECT_EQ(self, inv) << c.angle;
        }
    }

    TEST(Transform3d, DepthsFollowTheMappings)
    {
        const Transform3d t(Vec3d(1, 2, 10), Vec2d(2, 2), false, kPi / 2);
        EXPECT_TRUE(near(t.transformPos(Vec3d(1, 0, 3)), Vec3d(1, 4, 13)));
        EXPECT_TRUE(near(t.transformPos(Vec2d(1, 0)), Vec3d(1, 4, 10)));
        EXPECT_TRUE(near(t.inverseTransformPos(Vec3d(1, 4, 13)), Vec3d(1, 0, 3)));
        EXPECT_TRUE(near(t.inverseTransformPos(Vec2d(1, 4)), Vec3d(1, 0, -10)));
        EXPECT_NEAR(t.getAngle(), kPi / 2, 1e-6f);
        EXPECT_TRUE(near(t.getScale(), Vec2d(2, 2)));
        EXPECT_EQ(t.getPos(), Vec3d(1, 2, 10));
        EXPECT_EQ(t.to2d(), Transform2d(Vec2d(1, 2), kPi / 2, Vec2d(2, 2), false));

        const Transform3d u(Vec3d(-3, 5, -4), Vec2d(1, 0.5f), true, 0.4f);
        const Transform3d tu = t * u;
        const Vec3d p(2, -1, 1);
        EXPECT_TRUE(near(tu.transformPos(p), t.transformPos(u.transformPos(p)), 1e-4f));
        EXPECT_EQ(tu.getZ(), 6.0f);
        EXPECT_EQ(t.transform(u), tu);

        Transform3d id;
        id.setIdentity();
        EXPECT_TRUE(near(Transform3d::Identity().getRot().getAxisX(), Vec2d(1, 0)));
        EXPECT_TRUE(near(Transform3d::Identity().getRot().getAxisY(), Vec2d(0, 1)));
        EXPECT_EQ(Transform3d::Identity().getPos(), id.getPos());
        EXPECT_EQ(&Transform3d::Identity(), &Transform3d::Identity());
    }
}
