#include "core/math/Geometry.h"

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::Vec2d;
    using TYG::Vec3d;

    TEST(GeometryTest, SegmentAndLineIntersections)
    {
        struct Case
        {
            Vec2d p1, p2, p3, p4;
            bool segments; // intersectSegments
            bool lines;    // intersectLines
            Vec2d point;   // where the lines meet
            float t;       // parameter along p1-p2
        };
        const Case cases[] = {
            {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, {1, 1}, 0.5f},
            {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true, true, {1, 0}, 1.0f},   // touching at an end point
            {{0, 0}, {1, 0}, {0, 0}, {0, 1}, true, true, {0, 0}, 0.0f},   // touching at the start
            {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, true, {2, 0}, 2.0f}, // lines meet past p2
            {{0, 0}, {2, 0}, {1, 1}, {1, 3}, false, true, {1, 0}, 0.5f},  // past the second segment
            {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false, {}, 0.0f},     // parallel and overlapping
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "p3 (" << c.p3.x() << ", " << c.p3.y() << ")");
            Vec2d point(-9, -9);
            float t = -9.0f;
            EXPECT_EQ(c.segments, TYG::intersectSegments(c.p1, c.p2, c.p3, c.p4, point, &t));
            if (c.segments)
            {
                EXPECT_EQ(c.point, point);
                EXPECT_EQ(c.t, t);
            }
            Vec2d linePoint;
            ASSERT_EQ(c.lines, TYG::intersectLines(c.p1, c.p2, c.p3, c.p4, linePoint));
            float param = 0.0f;
            EXPECT_EQ(c.lines, TYG::intersectLinesParam(c.p1, c.p2, c.p3, c.p4, param));
            Vec2d dirPoint;
            EXPECT_EQ(c.lines, TYG::intersectLinesDir(c.p1, c.p2 - c.p1, c.p3, c.p4 - c.p3, dirPoint));
            if (c.lines)
            {
                EXPECT_TRUE(c.point.IsEqual(linePoint, 1e-6f));
                EXPECT_TRUE(c.point.IsEqual(dirPoint, 1e-6f));
                EXPECT_FLOAT_EQ(c.t, param);
            }
        }
    }

    TEST(GeometryTest, ClosestPointsOfSegments)
    {
        struct Case
        {
            Vec2d p1, q1, p2, q2;
            float sqrDistance;
            Vec2d c1, c2;
        };
        const Case cases[] = {
            {{1, 1}, {1, 1}, {4, 5}, {4, 5}, 25.0f, {1, 1}, {4, 5}},   // both degenerate
            {{1, 1}, {1, 1}, {0, 0}, {4, 0}, 1.0f, {1, 1}, {1, 0}},    // first degenerate
            {{0, 0}, {4, 0}, {5, 2}, {5, 2}, 5.0f, {4, 0}, {5, 2}},    // second degenerate, clamped
            {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 0.0f, {1, 1}, {1, 1}},    // crossing
            {{0, 0}, {2, 0}, {0, 1}, {2, 1}, 1.0f, {0, 0}, {0, 1}},    // parallel: s = 0
            {{0, 0}, {1, 0}, {2, 1}, {3, 5}, 2.0f, {1, 0}, {2, 1}},    // t below 0 re-clamps s
            {{0, 0}, {4, 0}, {1, 3}, {2, -1}, 0.0f, {1.75f, 0}, {1.75f, 0}},
        };
        for (const Case& c : cases)
        {
            Vec2d c1, c2;
            EXPECT_FLOAT_EQ(c.sqrDistance, TYG::closestPointsSegmentSegment(c.p1, c.q1, c.p2, c.q2, &c1, &c2));
            EXPECT_TRUE(c.c1.IsEqual(c1, 1e-6f)) << c1.x() << ", " << c1.y();
            EXPECT_TRUE(c.c2.IsEqual(c2, 1e-6f)) << c2.x() << ", " << c2.y();
            EXPECT_FLOAT_EQ(c.sqrDistance, TYG::closestPointsSegmentSegment(c.p1, c.q1, c.p2, c.q2, nullptr, nullptr));
        }
    }

    TEST(GeometryTest, DistancePointSegment)
    {
        struct Case
        {
            Vec2d p, a, b;
            float distance;
        };
        const Case cases[] = {
            {{3, 4}, {0, 0}, {0, 0}, 5.0f},  // a = b
            {{-3, 4}, {0, 0}, {2, 0}, 5.0f}, // before a
            {{5, -4}, {0, 0}, {2, 0}, 5.0f}, // past b
            {{1, -3}, {0, 0}, {2, 0}, 3.0f}, // beside, below the segment
            {{1, 3}, {2, 0}, {0, 0}, 3.0f},
        };
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(c.distance, TYG::distancePointSegment(c.p, c.a, c.b));
    }

    TEST(GeometryTest, Planes)
    {
        float plane[4];
        TYG::planeFromPoints(plane, Vec3d(0, 0, 2), Vec3d(1, 0, 2), Vec3d(0, 1, 2));
        EXPECT_EQ(0.0f, plane[0]);
        EXPECT_EQ(0.0f, plane[1]);
        EXPECT_EQ(1.0f, plane[2]);
        EXPECT_EQ(2.0f, plane[3]);

        Vec3d point;
        float t = 0.0f;
        ASSERT_TRUE(TYG::intersectLinePlane(plane, Vec3d(1, 1, 0), Vec3d(0, 0, 4), point, t));
        EXPECT_EQ(0.5f, t);
        EXPECT_EQ(Vec3d(1, 1, 2), point);

        // A direction in the plane writes nothing.
        point = Vec3d(7, 7, 7);
        t = 7.0f;
        EXPECT_FALSE(TYG::intersectLinePlane(plane, Vec3d(1, 1, 0), Vec3d(1, 0, 0), point, t));
        EXPECT_EQ(Vec3d(7, 7, 7), point);
        EXPECT_EQ(7.0f, t);
    }
}
