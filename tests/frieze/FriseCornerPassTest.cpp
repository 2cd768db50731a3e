#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include "FriseBuildFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <random>
#include <vector>

namespace TYG::frise_corner_pass_test
{
    using frise_build_fixture::BuildRig;
    using frise_build_fixture::expectNear;
    using frise_build_fixture::isEdgeFinite;
    using edgeFrieze = Frise::edgeFrieze;

    constexpr float kHalfSqrt2 = 0.70710678f;

    // Height 2, visual offset 0.5: the L frieze turning left or right at (10, 0).
    TEST(FriseCornerPassTest, RightAngleCornerOfAnLFrieze)
    {
        struct Case
        {
            const char* name;
            float turn; // +1 left (up), -1 right (down)
            float cornerFactor;
            float cornerAngle;
            Vec2d cornerUp;
            Vec2d cornerDown;
            Vec2d cornerNormal;
            Vec2d firstStopDown;
            Vec2d firstStopUp;
            Vec2d secondStartDown;
            Vec2d secondStartUp;
        };
        const Case cases[] = {
            {"left", 1.0f, 1.5f, -kPi * 0.5f, Vec2d(9, 1), Vec2d(11, -1), Vec2d(-kHalfSqrt2, kHalfSqrt2), Vec2d(9, -1),
             Vec2d(9, 1), Vec2d(11, 1), Vec2d(9, 1)},
            {"right", -1.0f, 1.5f, kPi * 0.5f, Vec2d(11, 1), Vec2d(9, -1), Vec2d(kHalfSqrt2, kHalfSqrt2), Vec2d(9, -1),
             Vec2d(9, 1), Vec2d(9, -1), Vec2d(11, -1)},
            // A corner limit of 2: the outer point is pulled in along the corner normal.
            {"left, limited", 1.0f, 1.0f, -kPi * 0.5f, Vec2d(9, 1), Vec2d(9 + 2 * kHalfSqrt2, 1 - 2 * kHalfSqrt2),
             Vec2d(-kHalfSqrt2, kHalfSqrt2), Vec2d(9, -1), Vec2d(9, 1), Vec2d(11, 1), Vec2d(9, 1)},
            {"right, limited", -1.0f, 1.0f, kPi * 0.5f, Vec2d(9 + 2 * kHalfSqrt2, -1 + 2 * kHalfSqrt2), Vec2d(9, -1),
             Vec2d(kHalfSqrt2, kHalfSqrt2), Vec2d(9, -1), Vec2d(9, 1), Vec2d(9, -1), Vec2d(11, -1)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            BuildRig rig;
            rig.config.height = 2.0f;
            rig.config.visualOffset = 0.5f;
            rig.config.cornerFactor = c.cornerFactor;
            rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10 * c.turn)});
            ASSERT_EQ(rig.buildCorners(), 2u);
            ASSERT_EQ(rig.edges.size(), 2u);
            const edgeFrieze& first = rig.edges[0];
            const edgeFrieze& second = rig.edges[1];

            EXPECT_EQ(first.cornerAngle, 0.0f);
            EXPECT_NEAR(first.startCoeff, 0.0f, 1e-5f);
            EXPECT_NEAR(first.stopCoeff, 0.9f, 1e-5f);
            EXPECT_NEAR(first.visibleLength, 9.0f, 1e-4f);
            expectNear(first.startDown, Vec2d(0, -1));
            expectNear(first.startUp, Vec2d(0, 1));
            expectNear(first.stopDown, c.firstStopDown);
            expectNear(first.stopUp, c.firstStopUp);

            EXPECT_NEAR(second.cornerAngle, c.cornerAngle, 1e-5f);
            expectNear(second.cornerUp, c.cornerUp);
            expectNear(second.cornerDown, c.cornerDown);
            expectNear(second.cornerNormal, c.cornerNormal);
            EXPECT_LE((second.cornerUp - second.cornerDown).norm(), c.cornerFactor * 2.0f + 1e-4f);
            EXPECT_NEAR(second.startCoeff, 0.1f, 1e-5f);
            EXPECT_NEAR(second.stopCoeff, 1.0f, 1e-5f);
            EXPECT_NEAR(second.visibleLength, 9.0f, 1e-4f);
            expectNear(second.startDown, c.secondStartDown);
            expectNear(second.startUp, c.secondStartUp);
            EXPECT_FALSE(first.isCollapsed());
            EXPECT_FALSE(second.isCollapsed());
        }
    }

    TEST(FriseCornerPassTest, ShortEdgeBetweenTwoCornersCollapses)
    {
        // Strip height 0.2, minimum length 0.1 x width 2 = 0.2. The step of 0.35 shows only
        // 0.15 between its corners: it collapses and the next edge moves back by 0.15.
        BuildRig rig;
        rig.config.height = 0.2f;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 0.35f), Vec2d(20, 0.35f)});
        ASSERT_EQ(rig.buildCorners(), 3u);
        const edgeFrieze& step = rig.edges[1];
        EXPECT_TRUE(step.isCollapsed());
        EXPECT_EQ(step.visibleLength, 0.0f);
        EXPECT_EQ(step.stopCoeff, step.startCoeff);
        EXPECT_NEAR(step.startCoeff, 0.1f / 0.35f, 1e-5f);
        expectNear(step.stopDown, step.startDown);
        expectNear(step.stopUp, step.startUp);
        const edgeFrieze& last = rig.edges[2];
        expectNear(last.pos, Vec2d(10, 0.2f));
        expectNear(last.sight, Vec2d(10, 0));
        EXPECT_NEAR(last.cornerAngle, kPi * 0.5f, 1e-5f);
        EXPECT_FALSE(last.isCollapsed());
        EXPECT_FALSE(rig.edges[0].isCollapsed());
    }

    TEST(FriseCornerPassTest, CornerThatLeavesItsEdgeIsMergedAway)
    {
        // The inner corner point of the first bend lies 1 above the line: past the end of the
        // 0.5 step. The step is merged into the first edge, whose sight grows over it.
        BuildRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 0.5f), Vec2d(20, 0.5f)});
        ASSERT_EQ(rig.buildCorners(), 2u);
        expectNear(rig.edges[0].sight, Vec2d(10, 0.5f));
        EXPECT_EQ(rig.edges[0].idPoint, 0u);
        EXPECT_EQ(rig.edges[1].idPoint, 2u);
        expectNear(rig.edges[1].pos, Vec2d(10, 0.5f));
        EXPECT_GT(rig.edges[1].cornerAngle, 0.0f);
        EXPECT_LT(rig.edges[1].cornerAngle, 0.06f);
    }

    TEST(FriseCornerPassTest, UTurnIsMitredOnlyFromOneSide)
    {
        struct Case
        {
            float visualOffset;
            uint32_t edgeCount;
            float cornerAngle;
            Vec2d cornerUp;
            Vec2d cornerDown;
        };
        const Case cases[] = {
            {0.5f, 1, 0.0f, Vec2d(0, 1), Vec2d(0, -1)}, // merged: one edge back to (5, 0)
            {0.0f, 2, kPi, Vec2d(13, 0), Vec2d(10, 0)},
            {1.0f, 2, -kPi, Vec2d(10, 0), Vec2d(13, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.visualOffset);
            BuildRig rig;
            rig.config.visualOffset = c.visualOffset;
            rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(5, 0)});
            ASSERT_EQ(rig.buildCorners(), c.edgeCount);
            const edgeFrieze& edge = rig.edges[c.edgeCount - 1];
            EXPECT_EQ(edge.cornerAngle, c.cornerAngle);
            expectNear(edge.cornerUp, c.cornerUp);
            expectNear(edge.cornerDown, c.cornerDown);
            if (c.edgeCount == 1)
            {
                expectNear(edge.sight, Vec2d(5, 0));
                EXPECT_NEAR(edge.visibleLength, 5.0f, 1e-5f);
            }
            else
            {
                EXPECT_EQ(rig.edges[0].stopCoeff, 1.0f);
                EXPECT_EQ(edge.startCoeff, 0.0f);
            }
        }
    }

    TEST(FriseCornerPassTest, LoopingSquareKeepsFourCornersOfOneSign)
    {
        BuildRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
        ASSERT_EQ(rig.buildCorners(), 4u);
        const Vec2d corners[] = {Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)};
        for (uint32_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const edgeFrieze& edge = rig.edges[i];
            EXPECT_NEAR(edge.cornerAngle, -kPi * 0.5f, 1e-5f);
            EXPECT_FALSE(edge.isCollapsed());
            EXPECT_NEAR(edge.startCoeff, 0.1f, 1e-5f);
            EXPECT_NEAR(edge.stopCoeff, 0.9f, 1e-5f);
            EXPECT_NEAR(edge.visibleLength, 8.0f, 1e-4f);
            // Inner corner 1 inside the square, outer one 1 outside, along the diagonal.
            const Vec2d inward = (Vec2d(5, 5) - corners[i]) * 0.2f;
            expectNear(edge.cornerUp, corners[i] + inward);
            expectNear(edge.cornerDown, corners[i] - inward);
            // Neighbouring strips meet at the inner corner.
            const edgeFrieze& previous = rig.edges[(i + 3) % 4];
            expectNear(previous.stopUp, edge.startUp);
            expectNear(edge.startUp, edge.cornerUp);
        }
    }

    TEST(FriseCornerPassTest, TwoPointLoopBecomesTheDegenerateLoop)
    {
        BuildRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0)}, true);
        ASSERT_EQ(rig.buildCorners(), 4u);
        ASSERT_EQ(rig.edges.size(), 4u);
        const Vec2d normals[] = {Vec2d(0, 1), Vec2d(1, 0), Vec2d(0, -1), Vec2d(-1, 0)};
        for (uint32_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const edgeFrieze& edge = rig.edges[i];
            EXPECT_TRUE(edge.isCollapsed());
            EXPECT_EQ(edge.visibleLength, 0.0f);
            expectNear(edge.pos, Vec2d(5, 0));
            expectNear(edge.normal, normals[i]);
            expectNear(edge.sight, -normals[i].getPerpendicular());
            EXPECT_NEAR(edge.cornerAngle, kPi * 0.5f, 1e-6f);
            expectNear(edge.cornerDown, Vec2d(5, 0));
            expectNear(edge.cornerUp, Vec2d(5, 0) + (normals[i] + normals[(i + 3) % 4]) * (kHalfSqrt2 * 3.0f));
            expectNear(edge.startDown, Vec2d(5, 0));
            expectNear(edge.startUp, Vec2d(5, 0) + normals[i] * 2.0f);
            expectNear(edge.stopUp, edge.startUp);
        }
    }

    TEST(FriseCornerPassTest, FixedNormalAngleExtrudesEveryEdgeOneWay)
    {
        BuildRig rig;
        rig.config.fixedNormalAngle = kPi * 0.5f; // 90 degrees, in radians as after load
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(10, 0.5f)});
        ASSERT_EQ(rig.buildCorners(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const edgeFrieze& edge = rig.edges[i];
            expectNear(edge.normal, Vec2d(0, 1));
            expectNear(edge.cornerNormal, Vec2d(0, 1));
            EXPECT_EQ(edge.cornerAngle, 0.0f);
            EXPECT_EQ(edge.kept, 1u);
            EXPECT_NEAR(edge.visibleLength, edge.sight.norm(), 1e-5f);
            expectNear(edge.startDown, edge.pos - Vec2d(0, 1));
            expectNear(edge.startUp, edge.pos + Vec2d(0, 1));
            expectNear(edge.stopUp, edge.pos + edge.sight + Vec2d(0, 1));
            expectNear(edge.cornerDown, edge.startDown);
            expectNear(edge.cornerUp, edge.startUp);
        }
    }

    // Random point lists of every awkward kind through the edge list and the corner pass:
    // each pass returns, the list and its count agree, and every value is a finite number.
    TEST(FriseCornerPassTest, SeededSoakOfAwkwardPointLists)
    {
        std::mt19937 random(20261218u);
        auto uniform = [&random](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        auto pick = [&random](uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(random); };

        const float offsets[] = {0.0f, 0.5f, 1.0f, -1.0f};
        const float heights[] = {0.0f, 0.2f, 2.0f, 10.0f};
        const float scales[] = {1.0f, 0.5f, 2.0f, 0.0f, 1.0f};
        constexpr uint32_t kLists = 6000;
        uint32_t loopsBuilt = 0;
        for (uint32_t list = 0; list < kLists; ++list)
        {
            SCOPED_TRACE(list);
            BuildRig rig;
            FriseConfig& config = rig.config;
            const float offset = offsets[pick(4)];
            config.visualOffset = offset < 0.0f ? uniform(0.0f, 1.0f) : offset;
            config.height = heights[pick(4)];
            config.width = heights[pick(4)];
            config.cornerFactor = pick(2) == 0 ? 1.5f : uniform(1.0f, 4.0f);
            config.buildMethod = pick(14);
            config.snapFactor = uniform(0.0f, 0.5f);
            config.runSnapFactor = uniform(0.0f, 2.0f);
            config.cornerTolerance = uniform(0.0f, 1.0f);
            config.fixedNormalAngle = pick(10) == 0 ? uniform(-kPi, kPi) : FLT_MAX;

            std::vector<Vec2d> points;
            const uint32_t count = 1 + pick(20);
            Vec2d at(uniform(-20.0f, 20.0f), uniform(-20.0f, 20.0f));
            Vec2d heading(1.0f, 0.0f);
            for (uint32_t i = 0; i < count; ++i)
            {
                switch (pick(7))
                {
                case 0: break; // a duplicate
                case 1: at += heading; break; // collinear run
                case 2: heading = -heading; at += heading * uniform(0.0f, 2.0f); break; // U-turn
                case 3: // spike out and back
                    points.push_back(at + heading.getPerpendicular() * uniform(0.0f, 5.0f));
                    break;
                case 4: at += Vec2d(uniform(-1e-4f, 1e-4f), uniform(-1e-4f, 1e-4f)); break; // near duplicate
                default:
                    heading = Vec2d(uniform(-5.0f, 5.0f), uniform(-5.0f, 5.0f));
                    at += heading;
                    break;
                }
                points.push_back(at);
            }
            const bool looping = pick(3) == 0;

            PolyPointList& pointList = rig.frieze.getPointsData();
            for (const Vec2d& point : points)
                pointList.addPoint(point);
            for (uint32_t i = 0; i < pointList.getPosCount(); ++i)
            {
                pointList.setPointScaleAt(i, scales[pick(5)]);
                pointList.getMutableEdgeData()[i].setFriezeMode(static_cast<PolyLineEdge::FriezeMode>(pick(4)));
            }
            if (looping)
            {
                pointList.setLoop(true);
                pointList.checkLoop();
            }
            pointList.recompute();

            rig.buildEdges();
            for (const edgeFrieze& edge : rig.edges)
                ASSERT_TRUE(isEdgeFinite(edge));
            rig.frieze.buildEdgeCorners(rig.edges, true);

            const Frise::BuildState* state = rig.frieze.getBuildState();
            ASSERT_EQ(state->edgeCount, rig.edges.size());
            if (looping && config.fixedNormalAngle == FLT_MAX)
            {
                EXPECT_NE(state->edgeCount, 1u); // a loop has 2 edges or more, or none
                loopsBuilt += state->edgeCount != 0 ? 1u : 0u;
            }
            for (uint32_t i = 0; i < state->edgeCount; ++i)
            {
                SCOPED_TRACE(i);
                ASSERT_TRUE(isEdgeFinite(rig.edges[i]));
                EXPECT_EQ(rig.edges[i].kept, 1u);
                EXPECT_GE(rig.edges[i].visibleLength, 0.0f);
            }
        }
        EXPECT_GT(loopsBuilt, 0u);
    }
}
