#include "FriseCollisionLinesFixture.h"

namespace TYG::test::frise_offset_points
{
    using namespace frise_collision;

    class FriseOffsetPointsTest : public ::testing::Test
    {
    protected:
        FriseOffsetPointsTest() : frieze(config) {}

        FriseConfig config;
        CollisionFrise frieze;
        Frise::PointArray points;
    };

    TEST_F(FriseOffsetPointsTest, StraightRunAddsTheStartsOfItsInnerEdges)
    {
        const Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0), Vec2d(30, 0)});
        struct Case
        {
            uint32_t skipStart;
            uint32_t skipEnd;
            std::vector<Vec2d> expected;
        };
        const Case cases[] = {
            {0, 0, {Vec2d(10, -0.5f), Vec2d(20, -0.5f)}},
            {1, 0, {Vec2d(20, -0.5f)}},
            {0, 1, {Vec2d(10, -0.5f)}},
            {1, 1, {}},
            {2, 0, {}},
        };
        for (const Case& c : cases)
        {
            for (bool arc : {false, true})
            {
                points.clear();
                if (arc)
                    frieze.addEdgeCollisionPointsArc(config, points, edges, makeEdgeRun(0, 3), c.skipStart, c.skipEnd, true, 0.25f, 2.0f);
                else
                    frieze.addEdgeCollisionPoints(config, points, edges, makeEdgeRun(0, 3), c.skipStart, c.skipEnd, true, 0.25f);
                SCOPED_TRACE(testing::Message() << "skips " << c.skipStart << "/" << c.skipEnd << (arc ? " arc" : ""));
                expectPoints(toVector(points), c.expected, "run points");
            }
        }
    }

    TEST_F(FriseOffsetPointsTest, QuarterTurnCornerForms)
    {
        struct Case
        {
            const char* name;
            bool right;
            bool arc;
            std::vector<Vec2d> expected;
        };
        const float d = 0.70710677f;
        const Case cases[] = {
            // round(0.5 + pi/2 x 2 x 0.5 x 1) = 2 steps; the fan ends on the next edge's start.
            {"right arc", true, true, {Vec2d(9, 0), Vec2d(9 + d, -1 + d), Vec2d(10, -1)}},
            {"left arc", false, true, {Vec2d(9, 0), Vec2d(9 + d, 1 - d), Vec2d(10, 1)}},
            {"right sharp", true, false, {Vec2d(9, 0), Vec2d(10, 0), Vec2d(10, -1)}},
            {"left sharp", false, false, {Vec2d(9, 0), Vec2d(10, 0), Vec2d(10, 1)}},
        };
        for (const Case& c : cases)
        {
            const Frise::EdgeList edges = makeQuarterTurn(frieze, c.right);
            points.clear();
            if (c.arc)
                frieze.addEdgeCollisionPointsArc(config, points, edges, makeEdgeRun(0, 2), 0, 0, true, 0.5f, 2.0f);
            else
                frieze.addEdgeCollisionPoints(config, points, edges, makeEdgeRun(0, 2), 0, 0, true, 0.5f);
            expectPoints(toVector(points), c.expected, c.name);
        }

        // Heights that change across the corner make it a curve from stop to start instead.
        Frise::EdgeList edges = makeQuarterTurn(frieze, true);
        edges[1].heightStart = 3.0f;
        points.clear();
        frieze.addArcCornerPoints(points, edges[1], edges[0], 0.5f, 2.0f);
        ASSERT_GE(points.size(), 3u);
        expectPoints({points[0], points.back()}, {Vec2d(9, 0), Vec2d(10, -1)}, "curve ends");
    }

    TEST_F(FriseOffsetPointsTest, JointCurveStepsAndHalves)
    {
        const Frise::EdgeList edges = makeQuarterTurn(frieze, true);
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        frieze.getJointCurvePoints(edges[1], edges[0], 0.5f, 0.5f, stopBefore, startAfter, middle);
        expectPoints({stopBefore, startAfter}, {Vec2d(9, 0), Vec2d(10, -1)}, "curve ends");

        const Vec2d control(10, 0);
        const Vec2d controlMiddle((9.0f + 60.0f + 10.0f) / 8.0f, -1.0f / 8.0f);
        struct Case
        {
            const char* name;
            int32_t side;
            bool withControl;
            uint32_t count;
            // expected points by index in the output (-1: the last)
            std::vector<std::pair<int32_t, Vec2d>> checks;
        };
        // pi/2 x 3.5 x 0.5 x 1 rounds to 3 steps.
        const Case cases[] = {
            {"whole", 0, false, 4, {{0, stopBefore}, {-1, startAfter}}},
            {"odd raised for the control point", 0, true, 5, {{0, stopBefore}, {2, controlMiddle}, {-1, startAfter}}},
            {"second half", 1, false, 3, {{0, middle}, {-1, startAfter}}},
            {"first half", -1, false, 3, {{0, stopBefore}, {-1, middle}}},
        };
        for (const Case& c : cases)
        {
            points.clear();
            frieze.addArcJointPoints(points, edges[0], edges[1], c.side, c.withControl ? &control : nullptr, 0.5f, 0.5f, 3.5f);
            ASSERT_EQ(points.size(), c.count) << c.name;
            for (const auto& [index, expected] : c.checks)
            {
                const Vec2d& actual = points[index < 0 ? points.size() - 1 : uint32_t(index)];
                EXPECT_NEAR(actual.x(), expected.x(), 1e-4f) << c.name << " at " << index;
                EXPECT_NEAR(actual.y(), expected.y(), 1e-4f) << c.name << " at " << index;
            }
        }

        // The halves split the same curve at the same middle.
        points.clear();
        frieze.addJointCurveFirstHalf(points, edges, 0, 0.5f, 0.5f);
        frieze.addJointCurveSecondHalf(points, edges, 1, 0.5f, 0.5f);
        expectPoints(toVector(points), {stopBefore, middle, middle, startAfter}, "halves");
    }

    TEST_F(FriseOffsetPointsTest, HolesEndTheLineSquareToThePolyline)
    {
        // The polyline turns at point 2: entering uses the edge before, leaving the edge after.
        Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0), Vec2d(20, 10)});
        struct Case
        {
            const char* name;
            uint32_t prevHole;
            uint32_t edgeHole;
            bool collisionHoles;
            bool handled;
            std::vector<Vec2d> expected;
        };
        const Case cases[] = {
            {"no hole", 0, 0, true, false, {}},
            {"both holes: the frieze point", 1, 1, true, true, {Vec2d(20, 0)}},
            {"entering: offset point, then down point", 0, 1, true, true, {Vec2d(20, -0.5f), Vec2d(20, -1)}},
            {"leaving: down point, then offset point", 1, 0, true, true, {Vec2d(21, 0), Vec2d(19.5f, 0)}},
            {"hidden edges count for the fill", 2, 2, false, true, {Vec2d(20, 0)}},
            {"hidden edges do not cut collision", 2, 2, true, false, {}},
            {"no-collision edges do not cut the fill", 1, 1, false, false, {}},
        };
        for (const Case& c : cases)
        {
            edges[1].holeMode = c.prevHole;
            edges[2].holeMode = c.edgeHole;
            points.clear();
            EXPECT_EQ(frieze.addHolePoints(config, points, edges[2], edges[1], c.collisionHoles, 0.25f, 0.75f), c.handled) << c.name;
            expectPoints(toVector(points), c.expected, c.name);
        }

        points.clear();
        frieze.addHoleStartPoint(config, points, edges[2], 0.75f);
        frieze.addHoleStopPoint(config, points, edges[1], 2, 0.25f);
        expectPoints(toVector(points), {Vec2d(19.5f, 0), Vec2d(20, -0.5f)}, "hole start and stop");

        // An edge naming a point past the list adds nothing rather than reading beyond it.
        edges[2].idPoint = 99;
        points.clear();
        frieze.addHoleStartPoint(config, points, edges[2], 0.5f);
        EXPECT_EQ(points.size(), 0u);
    }

    TEST_F(FriseOffsetPointsTest, DegenerateEdgesGiveFinitePoints)
    {
        // Zero-length edges with corners and heights of 0: nothing to normalise anywhere.
        Frise::EdgeList edges;
        edges.resize(3);
        for (Frise::edgeFrieze& e : edges)
        {
            e.cornerAngle = kPi;
            e.heightStart = 0.0f;
            e.heightStop = 0.0f;
            e.scale = 1e30f;
        }
        edges[1].heightStart = 1.0f;
        frieze.m_state.edgeCount = 3;
        const Frise::edgeRun run = makeEdgeRun(0, 3);
        const Vec2d control(0, 0);
        frieze.addEdgeCollisionPoints(config, points, edges, run, 0, 0, true, 0.5f);
        frieze.addEdgeCollisionPointsArc(config, points, edges, run, 0, 0, true, 0.5f, 10.0f);
        frieze.addRunJointPoints(config, points, edges, &run, run, true, 0.2f, 0.7f);
        frieze.addRunJointPointsArc(config, points, edges, &run, run, true, 0.2f, 0.7f, 10.0f);
        frieze.addArcJointPoints(points, edges[0], edges[1], 1, &control, 0.0f, 1.0f, 10.0f);
        frieze.addJointCurveFirstHalf(points, edges, 2, 0.3f, 0.6f);
        frieze.addJointCurveSecondHalf(points, edges, 0, 0.3f, 0.6f);
        EXPECT_GT(points.size(), 10u);
        EXPECT_LE(points.size(), 5000u) << "a huge scale must not make a huge fan";
        EXPECT_TRUE(allFinite(toVector(points)));
    }
}
