#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include "FriseBuildFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG::frise_edge_list_test
{
    using frise_build_fixture::BuildRig;
    using frise_build_fixture::expectNear;
    using edgeFrieze = Frise::edgeFrieze;

    TEST(FriseEdgeListTest, OneEdgePerDistinctPoint)
    {
        struct ExpectedEdge
        {
            Vec2d pos;
            Vec2d sight;
            Vec2d normal;
            uint32_t idPoint;
        };
        struct Case
        {
            const char* name;
            std::vector<Vec2d> points;
            std::vector<ExpectedEdge> edges;
        };
        const Case cases[] = {
            {"duplicate first point",
             {Vec2d(0, 0), Vec2d(0, 0), Vec2d(1, 0)},
             {{Vec2d(0, 0), Vec2d(1, 0), Vec2d(0, 1), 0}}},
            {"three equal points",
             {Vec2d(2, 3), Vec2d(2, 3), Vec2d(2, 3)},
             {{Vec2d(1.99f, 3), Vec2d(0.02f, 0), Vec2d(0, 1), 2}}},
            {"right then up",
             {Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 0.000001f), Vec2d(4, 5)},
             {{Vec2d(0, 0), Vec2d(4, 0), Vec2d(0, 1), 0}, {Vec2d(4, 0), Vec2d(0, 5), Vec2d(-1, 0), 1}}},
            {"one point", {Vec2d(1, 1)}, {}},
            {"no point", {}, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            BuildRig rig;
            PolyPointList& list = rig.frieze.getPointsData();
            for (const Vec2d& point : c.points)
                list.addPoint(point);
            list.recompute();
            const uint32_t count = rig.buildEdges();
            // The count always matches the list the caller indexes.
            ASSERT_EQ(count, c.edges.size());
            ASSERT_EQ(rig.edges.size(), c.edges.size());
            EXPECT_EQ(rig.frieze.getBuildState()->edgeCount, count);
            EXPECT_EQ(rig.frieze.getBuildState()->edgeCountMax, 3 * count);
            for (uint32_t i = 0; i < count; ++i)
            {
                const edgeFrieze& edge = rig.edges[i];
                expectNear(edge.pos, c.edges[i].pos, 1e-6f);
                expectNear(edge.sight, c.edges[i].sight, 1e-6f);
                expectNear(edge.normal, c.edges[i].normal, 1e-6f);
                EXPECT_EQ(edge.idPoint, c.edges[i].idPoint);
                EXPECT_EQ(edge.heightStart, edge.heightStop);
                EXPECT_EQ(edge.kept, 1u);
            }
        }
    }

    TEST(FriseEdgeListTest, EdgesCarryPointScalesHolesAndSwitches)
    {
        BuildRig rig;
        rig.config.height = 2.0f;
        rig.setPoints({Vec2d(0, 0), Vec2d(2, 0), Vec2d(2, 0), Vec2d(4, 0)});
        PolyPointList& list = rig.frieze.getPointsData();
        list.setPointScaleAt(0, 0.5f);
        list.setPointScaleAt(1, 1.5f);
        list.setPointScaleAt(2, 3.0f); // skipped point: its scale is not used
        list.setPointScaleAt(3, 2.0f);
        list.getMutableEdgeData()[1].setFriezeMode(PolyLineEdge::eFriezeModeHole);
        list.getMutableEdgeData()[1].setFriezeFlag(true);
        ASSERT_EQ(rig.buildEdges(), 2u);

        const edgeFrieze& first = rig.edges[0];
        EXPECT_EQ(first.scale, 0.5f);
        EXPECT_EQ(first.scaleBase, 0.5f);
        EXPECT_EQ(first.heightStart, 1.0f);
        EXPECT_EQ(first.heightStop, 3.0f);
        EXPECT_EQ(first.holeMode, 0u);
        EXPECT_FALSE(first.hasSwitchTexture());
        const edgeFrieze& second = rig.edges[1];
        EXPECT_EQ(second.idPoint, 1u);
        EXPECT_EQ(second.heightStart, 3.0f);
        EXPECT_EQ(second.heightStop, 4.0f);
        EXPECT_EQ(second.holeMode, 3u);
        EXPECT_TRUE(second.hasSwitchTexture());
        EXPECT_TRUE(Frise::isEdgeCollisionHole(second));
        EXPECT_TRUE(rig.frieze.isEdgeVisualHole(second));
        EXPECT_FALSE(Frise::isEdgeCollisionHole(first));
        EXPECT_FALSE(rig.frieze.isEdgeVisualHole(first));
        // After a fluid build not-drawn edges are drawn over.
        rig.frieze.getBuildState()->buildFlags &= static_cast<uint8_t>(~Frise::BuildState::kFlagHiddenEdges);
        EXPECT_FALSE(rig.frieze.isEdgeVisualHole(second));
        EXPECT_TRUE(rig.frieze.runHasExtremitySwitch(Frise::edgeRun{1, 1, -1, 0, 1.0f}, rig.edges));
        EXPECT_TRUE(rig.frieze.runHasExtremitySwitch(Frise::edgeRun{3, 1, -1, 0, 1.0f}, rig.edges)); // wraps to 1
        EXPECT_FALSE(rig.frieze.runHasExtremitySwitch(Frise::edgeRun{0, 1, -1, 0, 1.0f}, rig.edges));
        EXPECT_FALSE(rig.frieze.isSameCornerHeight(rig.edges, 1)); // 4 against edge 0's 1
        EXPECT_TRUE(rig.frieze.isSameCornerHeight(rig.edges, 0));
        EXPECT_FALSE(rig.frieze.isSameCornerHeight(rig.edges, 2));
    }

    TEST(FriseEdgeListTest, OffsetPointsLieAcrossTheStrip)
    {
        struct Case
        {
            float visualOffset;
            Vec2d startDown;
            Vec2d startUp;
            Vec2d stopDown;
            Vec2d stopUp;
        };
        // An edge going up from (1, 1) to (1, 5), height 2: its normal is (-1, 0).
        const Case cases[] = {
            {0.5f, Vec2d(2, 1), Vec2d(0, 1), Vec2d(2, 5), Vec2d(0, 5)},
            {0.0f, Vec2d(1, 1), Vec2d(-1, 1), Vec2d(1, 5), Vec2d(-1, 5)},
            {1.0f, Vec2d(3, 1), Vec2d(1, 1), Vec2d(3, 5), Vec2d(1, 5)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.visualOffset);
            BuildRig rig;
            rig.config.visualOffset = c.visualOffset;
            rig.setPoints({Vec2d(1, 1), Vec2d(1, 5)});
            ASSERT_EQ(rig.buildEdges(), 1u);
            edgeFrieze& edge = rig.edges[0];
            Frise::computeEdgePoints(&rig.config, edge);
            expectNear(edge.startDown, c.startDown);
            expectNear(edge.startUp, c.startUp);
            expectNear(edge.stopDown, c.stopDown);
            expectNear(edge.stopUp, c.stopUp);
            expectNear(Frise::getOffsetLineStart(edge, c.visualOffset), Vec2d(1, 1));
            expectNear(Frise::getOffsetLineStop(edge, c.visualOffset), Vec2d(1, 5));

            // Across the frieze point, just before it; and across point 1, just after it.
            Vec2d low;
            Vec2d high;
            rig.frieze.getPointStripEnds(&rig.config, edge, low, high);
            expectNear(low, c.startDown - Vec2d(0, 0.001f));
            expectNear(high, c.startUp - Vec2d(0, 0.001f));
            rig.frieze.getPointStripEndsAt(&rig.config, edge, low, high, 1);
            expectNear(low, c.stopDown + Vec2d(0, 0.001f));
            expectNear(high, c.stopUp + Vec2d(0, 0.001f));
            // A point index past the list gives the edge's start, never a read past the list.
            rig.frieze.getPointStripEndsAt(&rig.config, edge, low, high, 7);
            expectNear(low, edge.pos);
            expectNear(high, edge.pos);
        }
    }

    TEST(FriseEdgeListTest, SightBelowTheToleranceHasNoDirection)
    {
        struct Case
        {
            Vec2d sight;
            bool valid;
            Vec2d direction;
        };
        const Case cases[] = {
            {Vec2d(3, 4), true, Vec2d(0.6f, 0.8f)},
            {Vec2d(0, 0), false, Vec2d(0, 0)},
            {Vec2d(0.000005f, 0), false, Vec2d(0, 0)},
            {Vec2d(0, -0.5f), true, Vec2d(0, -1)},
        };
        for (const Case& c : cases)
        {
            edgeFrieze edge;
            EXPECT_EQ(Frise::setEdgeSight(edge, c.sight), c.valid);
            expectNear(edge.sightNormalized, c.direction, 1e-6f);
            expectNear(edge.normal, c.direction.getPerpendicular(), 1e-6f);
        }
        edgeFrieze edge;
        Frise::setEdgeSight(edge, Vec2d(4, 0));
        Frise::moveEdgeStart(edge, Vec2d(1, 3));
        expectNear(edge.pos, Vec2d(1, 3));
        expectNear(edge.sight, Vec2d(3, -3));
    }

    TEST(FriseEdgeListTest, IndexOperationsWrapAndSkipDroppedEdges)
    {
        for (const bool looping : {false, true})
        {
            SCOPED_TRACE(looping);
            BuildRig rig;
            rig.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4), Vec2d(0, 4)}, looping);
            const uint32_t count = rig.buildEdges();
            ASSERT_EQ(count, looping ? 4u : 3u);
            EXPECT_EQ(rig.frieze.getNextEdgeIndex(count - 1), 0u);
            EXPECT_EQ(rig.frieze.getPreviousEdgeIndex(0), count - 1);
            EXPECT_EQ(rig.frieze.getNextEdgeIndex(0), 1u);

            rig.edges[0].kept = 0;
            rig.edges[count - 1].kept = 0;
            rig.edges[1].setCollapsed(true);
            EXPECT_EQ(rig.frieze.getKeptEdgeCount(rig.edges), count - 2);
            EXPECT_EQ(rig.frieze.getCollapsedKeptEdgeCount(rig.edges), 1u);
            EXPECT_EQ(rig.frieze.findFirstKeptEdge(rig.edges, 0), 1);
            EXPECT_EQ(rig.frieze.findFirstKeptEdge(rig.edges, count - 1), -1);
            EXPECT_EQ(rig.frieze.findLastKeptEdge(rig.edges, static_cast<int32_t>(count) - 1),
                      static_cast<int32_t>(count) - 2);
            EXPECT_EQ(rig.frieze.findLastKeptEdge(rig.edges, 0), -1);
            EXPECT_EQ(rig.frieze.findLastKeptEdge(rig.edges, 40), static_cast<int32_t>(count) - 2);
            // Before edge 1 only the dropped edge 0: a loop wraps to its last kept edge.
            EXPECT_EQ(rig.frieze.findPreviousKeptEdge(rig.edges, 1), looping ? static_cast<int32_t>(count) - 2 : -1);
            EXPECT_EQ(rig.frieze.findPreviousKeptEdge(rig.edges, 2), 1);
        }
    }

    TEST(FriseEdgeListTest, MergeAndInsertKeepTheListConsistent)
    {
        BuildRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(2, 0), Vec2d(3, 1), Vec2d(5, 1)});
        ASSERT_EQ(rig.buildEdges(), 3u);
        rig.edges[0].setCollapsed(true);
        rig.edges[1].pos = Vec2d(2.5f, 0.5f); // off the collapsed edge's end
        rig.edges[1].scale = 0.25f;
        rig.edges[1].startCoeff = 0.3f;
        rig.edges[1].stopCoeff = 0.6f;
        rig.edges[2].heightStop = 7.0f;

        // Edge 2 into edge 1; edge 0 before it is collapsed: edge 1 starts at edge 0's end.
        EXPECT_TRUE(rig.frieze.mergeEdges(rig.edges, 2, 1, 0));
        const edgeFrieze& merged = rig.edges[1];
        EXPECT_EQ(rig.edges[2].kept, 0u);
        EXPECT_FALSE(rig.edges[0].isCollapsed());
        EXPECT_FALSE(merged.isCollapsed());
        EXPECT_EQ(merged.scale, merged.scaleBase);
        EXPECT_EQ(merged.heightStop, 7.0f);
        EXPECT_EQ(merged.startCoeff, 0.0f);
        EXPECT_EQ(merged.stopCoeff, 1.0f);
        expectNear(merged.pos, Vec2d(2, 0));
        expectNear(merged.sight, Vec2d(3, 1));
        EXPECT_FALSE(rig.frieze.mergeEdges(rig.edges, 9, 1, 0)); // out of the list: refused

        // Merging back onto the edge's own start leaves no direction.
        edgeFrieze back = rig.edges[0];
        back.pos = Vec2d(5, 1);
        Frise::setEdgeSight(back, Vec2d(-5, -1));
        rig.edges.push_back(back);
        EXPECT_FALSE(rig.frieze.mergeEdges(rig.edges, 3, 0, 0));
        expectNear(rig.edges[0].sightNormalized, Vec2d(0, 0));

        // Index 0 appends; others insert before; the count follows.
        Frise::BuildState* state = rig.frieze.getBuildState();
        const uint32_t before = state->edgeCount;
        edgeFrieze marker;
        marker.idPoint = 77;
        rig.frieze.insertEdge(rig.edges, marker, 0);
        EXPECT_EQ(rig.edges.back().idPoint, 77u);
        marker.idPoint = 78;
        rig.frieze.insertEdge(rig.edges, marker, 1);
        EXPECT_EQ(rig.edges[1].idPoint, 78u);
        rig.frieze.insertEdge(rig.edges, rig.edges[1], 2); // a copy of an entry of the list itself
        EXPECT_EQ(rig.edges[2].idPoint, 78u);
        EXPECT_EQ(state->edgeCount, before + 3);

        edgeFrieze target;
        edgeFrieze previous;
        edgeFrieze next;
        previous.heightStop = 2.5f;
        next.heightStart = 3.5f;
        next.scale = 1.75f;
        Frise::copyEdgeHeights(target, previous, next);
        EXPECT_EQ(target.scale, 1.75f);
        EXPECT_EQ(target.heightStart, 2.5f);
        EXPECT_EQ(target.heightStop, 3.5f);
    }
}
