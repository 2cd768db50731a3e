#include "animation/AnimGlobalData.h"

#include <gtest/gtest.h>

namespace TYG::test::anim_global_data_test
{
    TEST(AnimGlobalDataTest, ProcessTurnsAxisEndsIntoUnitDirectionsOncePerClear)
    {
        struct Case
        {
            Vec2d origin, xEnd, yEnd;
            float ratio;
            bool uniform;
            Vec2d x, y;
        };
        const Case cases[] = {
            {{0, 0}, {1, 0}, {0, 1}, 1.0f, true, {1, 0}, {0, 1}},
            {{0, 0}, {3, 0}, {0, 1}, 3.0f, false, {1, 0}, {0, 1}},
            {{1, 1}, {1, 3}, {-3, 1}, 0.5f, false, {0, 1}, {-1, 0}},
            {{0, 0}, {2, 0}, {0, 2.001f}, 2.0f / 2.001f, true, {1, 0}, {0, 1}}, // within 0.001
        };
        for (const Case& c : cases)
        {
            AnimGlobalData g;
            g.m_origin = c.origin;
            g.m_xAxis = c.xEnd;
            g.m_yAxis = c.yEnd;
            g.process();
            EXPECT_TRUE(g.m_processed);
            EXPECT_FLOAT_EQ(g.m_scaleRatio, c.ratio);
            EXPECT_EQ(g.m_uniformScale, c.uniform) << c.ratio;
            EXPECT_TRUE(g.m_xAxis.IsEqual(c.x, 1e-6f));
            EXPECT_TRUE(g.m_yAxis.IsEqual(c.y, 1e-6f));

            // A second process changes nothing until the next clear.
            const AnimGlobalData once = g;
            g.process();
            EXPECT_EQ(g.m_xAxis, once.m_xAxis);
            EXPECT_EQ(g.m_scaleRatio, once.m_scaleRatio);
            g.clear();
            EXPECT_FALSE(g.m_processed);
            EXPECT_FALSE(g.m_flip);
            EXPECT_TRUE(g.m_uniformScale);
            EXPECT_EQ(g.m_scaleRatio, 1.0f);
            EXPECT_EQ(g.m_origin, Vec2d(0, 0));
            EXPECT_EQ(g.m_xAxis, Vec2d(1, 0));
            EXPECT_EQ(g.m_yAxis, Vec2d(0, 1));
        }
    }

    TEST(AnimGlobalDataTest, SquashScalesTheYPartAboutTheOriginAndUnsquashUndoesIt)
    {
        AnimGlobalData g;
        g.m_origin = Vec2d(1, 1);
        g.m_xAxis = Vec2d(5, 1); // length 4
        g.m_yAxis = Vec2d(1, 3); // length 2
        g.process();
        ASSERT_FLOAT_EQ(g.m_scaleRatio, 2.0f);
        EXPECT_EQ(g.squash(Vec2d(3, 4)), Vec2d(3, 7));
        EXPECT_EQ(g.unsquash(Vec2d(3, 7)), Vec2d(3, 4));
        EXPECT_EQ(g.squashDir(Vec2d(1, 1)), Vec2d(1, 2));
        EXPECT_EQ(g.squash(g.m_origin), g.m_origin);
    }
}
