#include "core/math/AABB.h"
#include "world/AABB3d.h"
#include "world/DepthRange.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace TYG
{
    namespace
    {
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

        AABB3d unitBox() { return AABB3d(Vec3d(0.0f, 0.0f, 0.0f), Vec3d(1.0f, 2.0f, 3.0f)); }

        AABB3d emptyBox()
        {
            AABB3d box;
            box.invalidate();
            return box;
        }
    }

    TEST(DepthRangeTest, ReferenceIsNearestWholeDepthAndRangeIsHalfOpen)
    {
        struct Case
        {
            float z;
            float reference;
        };
        const Case cases[] = {
            {2.5f, 3.0f},  {-1.5f, -1.0f}, {2.4f, 2.0f}, {1.6f, 2.0f},   {2.49f, 2.0f},
            {-0.5f, 0.0f}, {0.0f, 0.0f},   {-2.6f, -3.0f},
            // Just below a half: a float sum would round up to 1 and lose the depth itself.
            {0.49999997f, 0.0f},
            // Above 2^23 a float cannot hold the half.
            {8388609.0f, 8388609.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.z);
            const DepthRange range(c.z);
            EXPECT_EQ(c.reference, range.getReferenceDepth());
            EXPECT_TRUE(range.contains(c.z));
            EXPECT_EQ(DepthRange(c.reference), range);
            if (std::fabs(c.reference) < 4194304.0f) // the bounds themselves need a float that holds the half
            {
                EXPECT_EQ(c.reference - 0.5f, range.getMinDepth());
                EXPECT_EQ(c.reference + 0.5f, range.getMaxDepth());
                EXPECT_TRUE(range.contains(c.reference - 0.5f));
                EXPECT_FALSE(range.contains(c.reference + 0.5f));
                EXPECT_FALSE(range.contains(c.reference - 0.75f));
            }
        }
        EXPECT_FALSE(DepthRange(2.5f).contains(3.5f));
        EXPECT_TRUE(DepthRange(-1.5f).contains(-1.5f));
    }

    TEST(DepthRangeTest, EqualityComparesReferenceDepths)
    {
        EXPECT_TRUE(DepthRange(2.4f) == DepthRange(1.6f));
        EXPECT_FALSE(DepthRange(2.4f) != DepthRange(1.6f));
        EXPECT_TRUE(DepthRange(2.5f) != DepthRange(2.49f));
        EXPECT_FALSE(DepthRange(2.5f) == DepthRange(2.49f));
    }

    TEST(DepthRangeTest, DefaultMatchesNoRealDepth)
    {
        const DepthRange none;
        EXPECT_EQ(FLT_MAX, none.getReferenceDepth());
        for (float z : {0.0f, -1.0f, 1000.5f, 1.0e30f, -1.0e30f})
        {
            SCOPED_TRACE(z);
            EXPECT_NE(none, DepthRange(z));
            EXPECT_FALSE(none.contains(z));
        }
        EXPECT_EQ(DepthRange(), none);
    }

    TEST(AABB3dTest, LayoutIsMinThenMax)
    {
        static_assert(sizeof(AABB3d) == 24);
        const AABB3d box = unitBox();
        const float* raw = reinterpret_cast<const float*>(&box);
        const float expected[] = {0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(expected[i], raw[i]) << i;
        }
    }

    TEST(AABB3dTest, EmptyBoxIsInvalidWithZeroSizeAndFirstGrowReplacesIt)
    {
        AABB3d box = emptyBox();
        EXPECT_EQ(Vec3d(FLT_MAX, FLT_MAX, FLT_MAX), box.getMin());
        EXPECT_EQ(Vec3d(-FLT_MAX, -FLT_MAX, -FLT_MAX), box.getMax());
        EXPECT_FALSE(box.isValid());
        EXPECT_EQ(Vec3d(0.0f, 0.0f, 0.0f), box.getSize());
        EXPECT_FALSE(box.contains(Vec3d(0.0f, 0.0f, 0.0f)));

        const Vec3d p(-3.0f, 4.0f, 0.5f);
        box.grow(p);
        EXPECT_TRUE(box.isValid());
        EXPECT_EQ(AABB3d(p), box);
        EXPECT_EQ(Vec3d(0.0f, 0.0f, 0.0f), box.getSize());

        AABB3d fromBox = emptyBox();
        fromBox.grow(unitBox());
        EXPECT_EQ(unitBox(), fromBox);
    }

    TEST(AABB3dTest, GrowTakesComponentWiseExtremes)
    {
        AABB3d box = unitBox();
        box.grow(Vec3d(-1.0f, 5.0f, 1.0f));
        EXPECT_EQ(AABB3d(Vec3d(-1.0f, 0.0f, 0.0f), Vec3d(1.0f, 5.0f, 3.0f)), box);

        box.grow(AABB3d(Vec3d(0.5f, -2.0f, -4.0f), Vec3d(0.5f, 1.0f, 7.0f)));
        EXPECT_EQ(AABB3d(Vec3d(-1.0f, -2.0f, -4.0f), Vec3d(1.0f, 5.0f, 7.0f)), box);

        // Growing by an empty box changes nothing.
        box.grow(emptyBox());
        EXPECT_EQ(AABB3d(Vec3d(-1.0f, -2.0f, -4.0f), Vec3d(1.0f, 5.0f, 7.0f)), box);

        box.Translate(Vec3d(1.0f, 2.0f, 4.0f));
        EXPECT_EQ(AABB3d(Vec3d(0.0f, 0.0f, 0.0f), Vec3d(2.0f, 7.0f, 11.0f)), box);
        EXPECT_EQ(Vec3d(2.0f, 7.0f, 11.0f), box.getSize());
    }

    TEST(AABB3dTest, ValidityAndSizePerAxis)
    {
        struct Case
        {
            Vec3d min;
            Vec3d max;
            bool valid;
            Vec3d size;
        };
        const Case cases[] = {
            {{0, 0, 0}, {1, 2, 3}, true, {1, 2, 3}},
            {{1, 1, 1}, {1, 1, 1}, true, {0, 0, 0}},
            {{2, 0, 0}, {1, 2, 3}, false, {0, 2, 3}},
            {{0, 3, 0}, {1, 2, 3}, false, {1, 0, 3}},
            {{0, 0, 4}, {1, 2, 3}, false, {1, 2, 0}},
            {{kNaN, 0, 0}, {1, 2, 3}, false, {0, 2, 3}},
            {{0, 0, 0}, {1, 2, kNaN}, false, {1, 2, 0}},
        };
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(i);
            const AABB3d box(cases[i].min, cases[i].max);
            EXPECT_EQ(cases[i].valid, box.isValid());
            EXPECT_EQ(cases[i].size, box.getSize());
        }
    }

    TEST(AABB3dTest, ContainsIncludesBounds)
    {
        struct Case
        {
            Vec3d point;
            bool inside;
        };
        const AABB3d box = unitBox();
        const Case cases[] = {
            {{0, 0, 0}, true},   {{1, 2, 3}, true},   {{0.5f, 1, 1.5f}, true}, {{1, 0, 3}, true},
            {{-0.01f, 1, 1}, false}, {{1.01f, 1, 1}, false}, {{0.5f, -0.01f, 1}, false},
            {{0.5f, 2.01f, 1}, false}, {{0.5f, 1, -0.01f}, false}, {{0.5f, 1, 3.01f}, false},
            {{kNaN, 1, 1}, false},
        };
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(cases[i].inside, box.contains(cases[i].point));
        }

        EXPECT_TRUE(box.contains(box));
        EXPECT_TRUE(box.contains(AABB3d(Vec3d(0.5f, 0.5f, 0.5f), Vec3d(1.0f, 2.0f, 3.0f))));
        EXPECT_FALSE(box.contains(AABB3d(Vec3d(0.5f, 0.5f, 0.5f), Vec3d(1.0f, 2.0f, 3.5f))));
        EXPECT_FALSE(box.contains(AABB3d(Vec3d(-0.5f, 0.5f, 0.5f), Vec3d(1.0f, 1.0f, 1.0f))));
    }

    TEST(AABB3dTest, CheckOverlap2dIgnoresDepthAndCountsTouching)
    {
        struct Case
        {
            Vec2d min;
            Vec2d max;
            bool overlaps;
        };
        // z far outside the 2D boxes' plane: only x and y count.
        const AABB3d box(Vec3d(0.0f, 0.0f, 50.0f), Vec3d(1.0f, 2.0f, 60.0f));
        const Case cases[] = {
            {{1, 2}, {3, 4}, true},        // corner on the other's max
            {{-2, -2}, {0, 0}, true},      // corner on the other's min
            {{0.2f, 0.2f}, {0.4f, 0.4f}, true},
            {{-5, -5}, {5, 5}, true},
            {{1.01f, 0}, {3, 1}, false},   // right of max x
            {{0, 2.01f}, {1, 3}, false},   // above max y
            {{-3, 0}, {-0.01f, 1}, false}, // left of min x
            {{0, -3}, {1, -0.01f}, false}, // below min y
        };
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(cases[i].overlaps, box.checkOverlap2d(AABB(cases[i].min, cases[i].max)));
        }
    }

    TEST(AABB3dTest, ComparisonAndSettersAreExactPerComponent)
    {
        const AABB3d base = unitBox();
        using Setter = void (AABB3d::*)(float);
        const Setter setters[] = {&AABB3d::setMinX, &AABB3d::setMinY, &AABB3d::setMinZ,
                                  &AABB3d::setMaxX, &AABB3d::setMaxY, &AABB3d::setMaxZ};
        for (size_t i = 0; i < std::size(setters); ++i)
        {
            SCOPED_TRACE(i);
            AABB3d changed = base;
            EXPECT_FALSE(changed != base);
            (changed.*setters[i])(0.25f);
            EXPECT_TRUE(changed != base);
            const float* raw = reinterpret_cast<const float*>(&changed);
            EXPECT_EQ(0.25f, raw[i]);
        }
        AABB3d moved;
        moved = AABB3d::createRaw();
        moved.setMin(Vec3d(0, 0, 0));
        moved.setMax(Vec3d(1, 2, 3));
        EXPECT_FALSE(moved != base);
    }
}
