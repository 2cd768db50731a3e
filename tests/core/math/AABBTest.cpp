#include "core/math/AABB.h"

#include <gtest/gtest.h>

#include <cfloat>

using TYG::AABB;
using TYG::Vec2d;

TEST(MathAABB, ScaleKeepsTheBoxInOrder)
{
    struct Case
    {
        AABB box;
        Vec2d factor;
        AABB want;
    };
    const Case cases[] = {
        {{{1.0f, 1.0f}, {2.0f, 3.0f}}, {-1.0f, 2.0f}, {{-2.0f, 2.0f}, {-1.0f, 6.0f}}},
        {{{1.0f, 1.0f}, {2.0f, 3.0f}}, {-1.0f, -1.0f}, {{-2.0f, -3.0f}, {-1.0f, -1.0f}}},
        {{{-1.0f, 0.0f}, {3.0f, 1.0f}}, {2.0f, 0.5f}, {{-2.0f, 0.0f}, {6.0f, 0.5f}}},
    };
    for (const Case& c : cases)
    {
        AABB box = c.box;
        box.Scale(c.factor);
        EXPECT_EQ(box, c.want) << box.getMin().x() << "," << box.getMin().y() << " " << box.getMax().x() << ","
                               << box.getMax().y();
    }

    AABB centred({1.0f, 1.0f}, {3.0f, 2.0f});
    centred.ScaleFromCenter({-2.0f, 2.0f});
    EXPECT_EQ(centred, AABB({0.0f, 0.5f}, {4.0f, 2.5f}));
}

TEST(MathAABB, InvalidatedBoxIsReplacedByTheFirstGrow)
{
    AABB box({1.0f, 1.0f}, {2.0f, 2.0f});
    box.invalidate();
    EXPECT_FALSE(box.isValid());
    EXPECT_EQ(box.getMin(), Vec2d(FLT_MAX, FLT_MAX));
    EXPECT_EQ(box.getMax(), Vec2d(-FLT_MAX, -FLT_MAX));

    AABB byPoint = box;
    byPoint.grow(Vec2d(5.0f, -2.0f));
    EXPECT_EQ(byPoint, AABB(Vec2d(5.0f, -2.0f)));
    byPoint.grow(Vec2d(4.0f, 1.0f));
    EXPECT_EQ(byPoint, AABB({4.0f, -2.0f}, {5.0f, 1.0f}));

    AABB byBox = box;
    byBox.grow(AABB({-1.0f, 2.0f}, {3.0f, 4.0f}));
    EXPECT_EQ(byBox, AABB({-1.0f, 2.0f}, {3.0f, 4.0f}));

    AABB def;
    EXPECT_TRUE(def.isZero());
    EXPECT_TRUE(def.isValid());
}

TEST(MathAABB, EdgesBelongToTheBox)
{
    const AABB box({0.0f, 0.0f}, {2.0f, 1.0f});
    EXPECT_TRUE(box.contains(Vec2d(2.0f, 1.0f)));
    EXPECT_TRUE(box.contains(Vec2d(0.0f, 0.5f)));
    EXPECT_FALSE(box.contains(Vec2d(2.001f, 0.5f)));
    EXPECT_TRUE(box.contains(box));
    EXPECT_TRUE(box.checkOverlap(AABB({2.0f, 1.0f}, {3.0f, 3.0f})));  // corner touch
    EXPECT_FALSE(box.checkOverlap(AABB({2.0f, 1.01f}, {3.0f, 3.0f})));
    EXPECT_FALSE(box.contains(AABB({1.0f, 0.0f}, {3.0f, 1.0f})));
}

TEST(MathAABB, RotateBoundsTheTurnedBox)
{
    const float quarter = 1.5707964f;
    AABB box({1.0f, 0.0f}, {3.0f, 1.0f});
    box.Rotate(quarter);
    EXPECT_TRUE(box.getMin().IsEqual({-1.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(box.getMax().IsEqual({0.0f, 3.0f}, 1e-6f));

    AABB pivoted({1.0f, 0.0f}, {3.0f, 1.0f});
    pivoted.Rotate(quarter, Vec2d(1.0f, 0.0f));
    EXPECT_TRUE(pivoted.getMin().IsEqual({0.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(pivoted.getMax().IsEqual({1.0f, 2.0f}, 1e-6f));

    AABB moved({0.0f, 0.0f}, {2.0f, 4.0f});
    moved.moveCenter({10.0f, 10.0f});
    EXPECT_EQ(moved, AABB({9.0f, 8.0f}, {11.0f, 12.0f}));
    moved.grow(1.0f, 2.0f);
    moved.growX(20.0f);
    EXPECT_EQ(moved, AABB({8.0f, 6.0f}, {20.0f, 14.0f}));
}
