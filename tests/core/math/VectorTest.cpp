#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using TYG::Vec2d;
using TYG::Vec3d;

TEST(MathVec2d, DefaultIsZeroAndConstantsHoldTheirValues)
{
    const Vec2d v;
    EXPECT_EQ(v, Vec2d(0.0f, 0.0f));
    EXPECT_EQ(Vec2d::Down, Vec2d(0.0f, -1.0f));
    EXPECT_EQ(Vec2d::Left, Vec2d(-1.0f, 0.0f));
    EXPECT_EQ(Vec2d::Infinity, Vec2d(FLT_MAX, FLT_MAX));
    EXPECT_EQ(Vec3d::Invalid, Vec3d(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_NE(&Vec3d::Invalid, &Vec3d::Infinity);
    static_assert(sizeof(Vec2d) == 8 && sizeof(Vec3d) == 12);
}

TEST(MathVec2d, NormalizeZeroesShortVectorsBelowTheThreshold)
{
    struct Case
    {
        Vec2d in;
        Vec2d want;
    };
    const Case cases[] = {
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{0.000005f, 0.0f}, {0.0f, 0.0f}},
        {{0.0f, -0.00002f}, {0.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        Vec2d v = c.in;
        v.normalize();
        EXPECT_TRUE(v.IsEqual(c.want, 1e-6f)) << c.in.x() << "," << c.in.y() << " -> " << v.x() << "," << v.y();
    }
}

TEST(MathVec2d, AnglesAndRotations)
{
    struct Case
    {
        Vec2d v;
        float angle;
    };
    const Case cases[] = {
        {{0.0f, -1.0f}, -1.5707964f},
        {{-1.0f, 0.0f}, 3.1415927f},
        {{1.0f, 1.0f}, 0.7853982f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.getAngle(), c.angle) << c.v.x() << "," << c.v.y();

    EXPECT_FLOAT_EQ(Vec2d(1.0f, 0.0f).getOrientedAngle(Vec2d(0.0f, 2.0f)), 1.5707964f);
    EXPECT_FLOAT_EQ(Vec2d(0.0f, 2.0f).getOrientedAngle(Vec2d(1.0f, 0.0f)), -1.5707964f);
    EXPECT_TRUE(Vec2d(2.0f, 1.0f).Rotate(1.5707964f).IsEqual(Vec2d(-1.0f, 2.0f), 1e-6f));
    EXPECT_EQ(Vec2d(2.0f, 1.0f).getPerpendicular(), Vec2d(-1.0f, 2.0f));
}

TEST(MathVec2d, StaticFormsMayWriteIntoAnInput)
{
    Vec2d a(1.0f, 2.0f);
    Vec2d::SwapXmY(a, a);
    EXPECT_EQ(a, Vec2d(-2.0f, 1.0f));
    Vec2d::SwapmXY(a, a);
    EXPECT_EQ(a, Vec2d(1.0f, 2.0f));
    Vec2d::Sub(a, Vec2d(10.0f, 10.0f), a);
    EXPECT_EQ(a, Vec2d(9.0f, 8.0f));

    // -0 counts as not below zero; NaN selects the second operand.
    Vec2d out;
    Vec2d::Sel(out, Vec2d(-0.0f, 1.0f), Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
    EXPECT_EQ(out, Vec2d(1.0f, 2.0f));
    Vec2d::Sel(out, Vec2d(NAN, -1.0f), Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
    EXPECT_EQ(out, Vec2d(3.0f, 4.0f));

    EXPECT_EQ(Vec2d::Min(Vec2d(1.0f, 5.0f), Vec2d(2.0f, 4.0f)), Vec2d(1.0f, 4.0f));
    EXPECT_EQ(Vec2d::Max(Vec2d(1.0f, 5.0f), Vec2d(2.0f, 4.0f)), Vec2d(2.0f, 5.0f));
    EXPECT_FALSE(Vec2d(NAN, 0.0f).IsEqual(Vec2d(NAN, 0.0f), 1.0f));
}

TEST(MathVec3d, NormalizeOnlyGuardsAnExactlyZeroNorm)
{
    Vec3d v(3.0f, 0.0f, 4.0f);
    v.normalize();
    EXPECT_TRUE((v - Vec3d(0.6f, 0.0f, 0.8f)).isNullEpsilon(1e-6f));

    Vec3d zero;
    EXPECT_EQ(zero.normalize(), Vec3d::Zero);
    Vec3d underflow(1e-30f, 0.0f, 0.0f); // squared length underflows to 0
    EXPECT_EQ(underflow.normalize(), Vec3d::Zero);
    Vec3d tiny(1e-6f, 0.0f, 0.0f); // no threshold, unlike Vec2d
    EXPECT_FLOAT_EQ(tiny.normalize().x(), 1.0f);
}

TEST(MathVec3d, CrossProductAndViews)
{
    Vec3d a(1.0f, 2.0f, 3.0f);
    const Vec3d b(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(a ^ b, Vec3d(-3.0f, 6.0f, -3.0f));
    a.crossProduct(b, a); // out aliases this
    EXPECT_EQ(a, Vec3d(-3.0f, 6.0f, -3.0f));
    EXPECT_EQ(Vec3d::XAxis ^ Vec3d::YAxis, Vec3d::ZAxis);

    Vec3d p(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(p.truncateTo2D(), Vec2d(1.0f, 2.0f));
    p.asVec2d() = Vec2d(7.0f, 8.0f);
    EXPECT_EQ(p, Vec3d(7.0f, 8.0f, 3.0f));
    EXPECT_EQ(Vec2d(1.0f, 2.0f).to3d(5.0f), Vec3d(1.0f, 2.0f, 5.0f));
    EXPECT_EQ(p.getPerpendicular(), Vec3d(-8.0f, 7.0f, 3.0f));
    const TYG::GFX_Vector4 f = p.toFloat4_0();
    EXPECT_EQ(f, TYG::GFX_Vector4(7.0f, 8.0f, 3.0f, 0.0f));
}
