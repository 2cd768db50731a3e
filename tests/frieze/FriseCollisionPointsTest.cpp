#include "FriseCollisionLinesFixture.h"

#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <random>

namespace TYG::test::frise_collision_points
{
    using namespace frise_collision;

    class FriseCollisionPointsTest : public ::testing::Test
    {
    protected:
        FriseCollisionPointsTest() { config.collision.build = true; }

        /// Runs and points of a straight open frieze (0,0) (10,0) (20,0), strip height 2.
        std::vector<std::vector<Vec2d>> buildStraight(CollisionFrise& frieze)
        {
            const Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0)});
            Frise::EdgeRunList edgeRuns;
            edgeRuns.push_back(makeEdgeRun(0, 2));
            Frise::CollisionRunList runs;
            EXPECT_TRUE(frieze.buildCollisionRuns(edges, edgeRuns, runs));
            frieze.buildCollisionPoints(edges, edgeRuns, runs);
            std::vector<std::vector<Vec2d>> lists;
            for (const PolyPointList& list : frieze.getCollisionData()->m_localCollisionLists)
                lists.push_back(toVector(list));
            return lists;
        }

        FriseConfig config;
    };

    TEST_F(FriseCollisionPointsTest, ExtremitiesAndWritingOrder)
    {
        // Extremity (0.5, 0): half a strip height out, on the down side; extremity2 (0.25, 1):
        // a quarter out, on the up side. The middle junction (10, 0) is merged away.
        config.collision.capPointA = Vec2d(0.5f, 0.0f);
        config.collision.capPointB = Vec2d(0.25f, 1.0f);
        const std::vector<Vec2d> forward = {Vec2d(-1, -1), Vec2d(-0.5f, 1), Vec2d(0, 0), Vec2d(20, 0), Vec2d(20.5f, 1), Vec2d(21, -1)};
        const std::vector<Vec2d> backward(forward.rbegin(), forward.rend());
        // A copy runs across the strip the other way: its extremities swap sides.
        const std::vector<Vec2d> copy = {Vec2d(-1, 1), Vec2d(-0.5f, -1), Vec2d(0, 0), Vec2d(20, 0), Vec2d(20.5f, -1), Vec2d(21, 1)};
        struct Case
        {
            const char* name;
            bool flip;
            uint32_t grouping;
            std::vector<std::vector<Vec2d>> lists;
        };
        const Case cases[] = {
            {"plain", false, 0, {forward}},
            {"flipped", true, 0, {backward}},
            {"flipped, its copy unflipped", true, 1, {backward, copy}},
            {"copy flipped", false, 1, {forward, std::vector<Vec2d>(copy.rbegin(), copy.rend())}},
        };
        for (const Case& c : cases)
        {
            config.collision.reverseCollision = c.flip;
            config.collision.runGrouping = c.grouping;
            CollisionFrise frieze(config);
            const std::vector<std::vector<Vec2d>> lists = buildStraight(frieze);
            ASSERT_EQ(lists.size(), c.lists.size()) << c.name;
            for (size_t i = 0; i < lists.size(); ++i)
                expectPoints(lists[i], c.lists[i], c.name);
        }
    }

    TEST_F(FriseCollisionPointsTest, SharedListCopyClosesTheOutline)
    {
        config.collision.offset = 0.25f;
        config.collision.runGrouping = 2;
        config.gameMaterial = Path("ground.gmt");
        config.gameMaterialStartExtremity = Path("start.gmt");
        config.gameMaterialStopExtremity = Path("stop.gmt");
        CollisionFrise frieze(config);
        const std::vector<std::vector<Vec2d>> lists = buildStraight(frieze);
        ASSERT_EQ(lists.size(), 1u);
        expectPoints(lists[0], {Vec2d(0, -0.5f), Vec2d(20, -0.5f), Vec2d(20, 0.5f), Vec2d(0, 0.5f), Vec2d(0, -0.5f)}, "outline");

        const PolyPointList& list = frieze.getCollisionData()->m_localCollisionLists[0];
        const StringID ground = config.gameMaterial.getStringID();
        const StringID expected[] = {ground, config.gameMaterialStopExtremity.getStringID(), ground,
                                     config.gameMaterialStartExtremity.getStringID(), ground};
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(list.getEdgeAt(i).getGameMaterial(), expected[i]) << "edge " << i;
    }

    TEST_F(FriseCollisionPointsTest, EdgeRunsKeepTheirOwnMaterials)
    {
        config.textureConfigs.push_back(FriseTextureConfig("rock.gmt"));
        config.textureConfigs.push_back(FriseTextureConfig("ice.gmt"));
        for (FriseTextureConfig& texture : config.textureConfigs)
        {
            texture.collision.build = 1;
            texture.collision.offset = 0.5f;
        }
        CollisionFrise frieze(config);
        Frise::EdgeList edges = makeQuarterTurn(frieze, true);
        edges[1].cornerUp = Vec2d(11, 2); // the corner point at 0.5 leaves the line: (10, 0.5)
        Frise::EdgeRunList edgeRuns;
        edgeRuns.push_back(makeEdgeRun(0, 1, 0));
        edgeRuns.push_back(makeEdgeRun(1, 1, 1));
        Frise::CollisionRunList runs;
        ASSERT_TRUE(frieze.buildCollisionRuns(edges, edgeRuns, runs));
        frieze.buildCollisionPoints(edges, edgeRuns, runs);
        const PolyPointList& list = frieze.getCollisionData()->m_localCollisionLists[0];
        // The joint's stop point (9, 0) ends the rock, its corner point begins the ice; the
        // joint's start (10, -1) is merged into the end.
        expectPoints(toVector(list), {Vec2d(0, 0), Vec2d(9, 0), Vec2d(10, 0.5f), Vec2d(10, -10)}, "points");
        const StringID rock = config.textureConfigs[0].getGameMaterialPath().getStringID();
        const StringID ice = config.textureConfigs[1].getGameMaterialPath().getStringID();
        const StringID expected[] = {rock, rock, ice, ice};
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(list.getEdgeAt(i).getGameMaterial(), expected[i]) << "edge " << i;
    }

    TEST_F(FriseCollisionPointsTest, RunEndsAtHolesAndOffsetChanges)
    {
        // Straight edges: a joint curve between two offsets has its middle halfway.
        config.textureConfigs.resize(3);
        const float offsets[] = {0.25f, 0.75f, 0.75f};
        const uint32_t builds[] = {1, 1, 0};
        for (uint32_t i = 0; i < 3; ++i)
        {
            config.textureConfigs[i].collision.offset = offsets[i];
            config.textureConfigs[i].collision.build = builds[i];
        }
        struct EdgeRunSpec
        {
            uint32_t count;
            int32_t texture;
        };
        struct Case
        {
            const char* name;
            uint32_t edgeCount;
            int32_t hole;
            std::vector<EdgeRunSpec> edgeRuns;
            std::vector<std::vector<Vec2d>> lists;
        };
        const Case cases[] = {
            {"a hole ends one run and starts the next", 4, 2, {{4, 0}},
             {{Vec2d(0, -0.5f), Vec2d(20, -0.5f)}, {Vec2d(30, -0.5f), Vec2d(40, -0.5f)}}},
            {"the offset changes between edge runs", 3, -1, {{2, 0}, {1, 1}},
             {{Vec2d(0, -0.5f), Vec2d(20, -0.5f), Vec2d(20, 0.5f), Vec2d(30, 0.5f)}}},
            {"half curves towards a neighbour without collision", 6, -1, {{2, 0}, {2, 2}, {2, 0}},
             {{Vec2d(0, -0.5f), Vec2d(20, -0.5f), Vec2d(20, 0)}, {Vec2d(40, 0), Vec2d(40, -0.5f), Vec2d(60, -0.5f)}}},
        };
        for (const Case& c : cases)
        {
            CollisionFrise frieze(config);
            std::vector<Vec2d> line;
            for (uint32_t i = 0; i <= c.edgeCount; ++i)
                line.push_back(Vec2d(10.0f * float(i), 0));
            frieze.setPoints({}, false);
            for (const Vec2d& p : line)
                frieze.getPointsData().addPoint(p);
            frieze.getPointsData().recompute();
            Frise::EdgeList edges;
            frieze.buildEdgeList(edges);
            for (Frise::edgeFrieze& edge : edges)
            {
                Frise::computeEdgePoints(&config, edge);
                edge.cornerDown = edge.startDown;
                edge.cornerUp = edge.startUp;
            }
            if (c.hole >= 0)
            {
                edges[c.hole].holeMode = 1;
                // Strips cut back from the hole: the line still ends on the hole's points.
                edges[c.hole - 1].stopDown -= Vec2d(1, 0);
                edges[c.hole - 1].stopUp -= Vec2d(1, 0);
                edges[c.hole].startDown -= Vec2d(1, 0);
                edges[c.hole].startUp -= Vec2d(1, 0);
                edges[c.hole + 1].startDown += Vec2d(1, 0);
                edges[c.hole + 1].startUp += Vec2d(1, 0);
            }
            Frise::EdgeRunList edgeRuns;
            uint32_t first = 0;
            for (const EdgeRunSpec& r : c.edgeRuns)
            {
                edgeRuns.push_back(makeEdgeRun(first, r.count, r.texture));
                first += r.count;
            }
            Frise::CollisionRunList runs;
            ASSERT_TRUE(frieze.buildCollisionRuns(edges, edgeRuns, runs)) << c.name;
            frieze.buildCollisionPoints(edges, edgeRuns, runs);
            const auto& lists = frieze.getCollisionData()->m_localCollisionLists;
            ASSERT_EQ(lists.size(), c.lists.size()) << c.name;
            for (size_t i = 0; i < c.lists.size(); ++i)
                expectPoints(toVector(lists[i]), c.lists[i], c.name);
        }
    }

    TEST_F(FriseCollisionPointsTest, CornerPointsOfTheMethodBuilders)
    {
        config.textureConfigs.resize(1);
        CollisionFrise frieze(config);
        FriseTextureConfig texture;
        Frise::collisionRun own;
        Frise::collisionRun copy;
        copy.copyMode = 1;
        struct Case
        {
            const char* name;
            bool rightTurn;
            Vec2d extremity;  // unset: FLT_MAX
            Vec2d extremity2;
            bool onStartEdge;
            bool isCopy;
            float offset;
            float prevOffset;
            Vec2d expected;
        };
        const Vec2d unset(FLT_MAX, FLT_MAX);
        const Case cases[] = {
            {"right turn, extremity2 off the previous edge", true, unset, Vec2d(0.5f, 0.25f), false, false, 0.5f, 0.5f, Vec2d(9.5f, 0.5f)},
            {"right turn, extremity2 off the edge", true, unset, Vec2d(0.5f, 0.25f), true, false, 0.5f, 0.5f, Vec2d(10.5f, -0.5f)},
            {"right turn, extremity2 of a copy", true, unset, Vec2d(0.5f, 0.25f), false, true, 0.5f, 0.5f, Vec2d(10.5f, 1.5f)},
            {"left turn, extremity", false, Vec2d(0.5f, 0.25f), unset, false, false, 0.5f, 0.5f, Vec2d(9.5f, -0.5f)},
            {"left turn ignores extremity2", false, unset, Vec2d(0.5f, 0.25f), false, false, 0.5f, 0.5f, Vec2d(10, 0)},
            {"no extremity, no previous offset", true, unset, unset, false, false, 0.5f, -1.0f, Vec2d(10, 0)},
        };
        for (const Case& c : cases)
        {
            const Frise::EdgeList edges = makeQuarterTurn(frieze, c.rightTurn);
            texture.collision.capPointA = c.extremity;
            texture.collision.capPointB = c.extremity2;
            texture.collision.capAFlipped = c.onStartEdge;
            texture.collision.capBFlipped = c.onStartEdge;
            const Vec2d actual = frieze.getCornerCollisionPoint(texture, c.isCopy ? copy : own, edges[1], edges[0], c.offset, c.prevOffset);
            expectPoints({actual}, {c.expected}, c.name);
        }

        // Different offsets take the middle of the joint curve.
        const Frise::EdgeList edges = makeQuarterTurn(frieze, true);
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        frieze.getJointCurvePoints(edges[1], edges[0], 0.75f, 0.25f, stopBefore, startAfter, middle);
        texture.collision.capPointA = unset;
        texture.collision.capPointB = unset;
        expectPoints({frieze.getCornerCollisionPoint(texture, own, edges[1], edges[0], 0.75f, 0.25f)}, {middle}, "offset change");

        const Vec2d stop(9, 0);
        const Vec2d corner(10, 0);
        const Vec2d start(10, -1);
        const std::vector<Vec2d> byMode[] = {{stop, corner}, {corner, start}, {stop, corner, start}};
        for (uint32_t mode = 0; mode < 3; ++mode)
        {
            Frise::PointArray points;
            frieze.buildCollisionCorner(config, points, edges, makeEdgeRun(1, 1, 0), own, mode, 0.5f, 0.5f);
            expectPoints(toVector(points), byMode[mode], "corner mode");
        }
    }

    TEST_F(FriseCollisionPointsTest, NearPointsDropAndStraightPointsMerge)
    {
        struct Case
        {
            const char* name;
            float mergeDistance;
            std::vector<Vec2d> input;
            std::vector<Vec2d> expected;
        };
        const Case cases[] = {
            {"0.05 apart: the second is dropped", 0.075f, {Vec2d(0, 0), Vec2d(0.05f, 0)}, {Vec2d(0, 0)}},
            {"collinear 0.5 apart: the middle merges", 0.075f, {Vec2d(0, 0), Vec2d(0.5f, 0), Vec2d(1, 0)}, {Vec2d(0, 0), Vec2d(1, 0)}},
            {"0.05 off the line, within the distance", 0.075f, {Vec2d(0, 0), Vec2d(0.5f, 0.05f), Vec2d(1, 0)}, {Vec2d(0, 0), Vec2d(1, 0)}},
            {"0.05 off the line, beyond the distance", 0.01f, {Vec2d(0, 0), Vec2d(0.5f, 0.05f), Vec2d(1, 0)}, {Vec2d(0, 0), Vec2d(0.5f, 0.05f), Vec2d(1, 0)}},
            {"a bend is kept", 0.075f, {Vec2d(0, 0), Vec2d(1, 0), Vec2d(1, 1)}, {Vec2d(0, 0), Vec2d(1, 0), Vec2d(1, 1)}},
        };
        for (const Case& c : cases)
        {
            config.collision.mergeDistance = c.mergeDistance;
            PolyPointList list;
            Vec2d last(FLT_MAX, FLT_MAX);
            Vec2d beforeLast(-FLT_MAX, -FLT_MAX);
            uint32_t count = 0;
            for (const Vec2d& p : c.input)
                Frise::addCollisionPoint(config, list, p, last, beforeLast, count, Path());
            EXPECT_EQ(count, list.getPosCount()) << c.name;
            expectPoints(toVector(list), c.expected, c.name);
        }

        // A single scratch point writes nothing.
        CollisionFrise frieze(config);
        auto* data = new (MemoryId::ID_FRIEZE) Frise::CollisionData;
        data->m_localCollisionLists.resize(1);
        frieze.setCollisionData(data);
        Frise::PointArray points;
        points.push_back(Vec2d(1, 1));
        Frise::GameMatRangeList ranges;
        Frise::CollisionByGameMat range;
        range.stopIndex = 1;
        ranges.push_back(range);
        frieze.writeCollisionPoints(config, points, ranges, Frise::collisionRun());
        EXPECT_EQ(data->m_localCollisionLists[0].getPosCount(), 0u);
    }

    TEST_F(FriseCollisionPointsTest, SeededRandomPointListsGiveFinitePoints)
    {
        std::mt19937 random(20261218u);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
        const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
        uint32_t builtRuns = 0;
        for (uint32_t iteration = 0; iteration < 400; ++iteration)
        {
            SCOPED_TRACE(testing::Message() << "iteration " << iteration);
            FriseConfig cfg;
            cfg.collision.build = true;
            cfg.collision.offset = uniform(0.0f, 1.0f);
            cfg.collision.runGrouping = pick(3);
            cfg.collision.reverseCollision = chance(0.5f);
            cfg.collision.isSmooth = chance(0.5f);
            cfg.collision.smoothFactor = uniform(0.0f, 10.0f);
            if (chance(0.5f))
                cfg.collision.capPointA = Vec2d(uniform(0.0f, 1.0f), uniform(0.0f, 1.0f));
            if (chance(0.5f))
                cfg.collision.capPointB = Vec2d(uniform(0.0f, 1.0f), uniform(0.0f, 1.0f));
            cfg.textureConfigs.resize(2);
            for (FriseTextureConfig& texture : cfg.textureConfigs)
            {
                texture.collision.build = pick(2);
                texture.collision.offset = uniform(0.0f, 1.0f);
            }
            CollisionFrise frieze(cfg);

            // Duplicates, collinear runs, U-turns and spikes.
            const uint32_t count = 2 + pick(11);
            const bool looping = chance(0.4f);
            PolyPointList& list = frieze.getPointsData();
            list.clear();
            Vec2d at(0, 0);
            Vec2d step(1, 0);
            for (uint32_t i = 0; i < count; ++i)
            {
                switch (pick(5))
                {
                    case 0: break; // the same point again
                    case 1: at += step; break;
                    case 2: step = -step; at += step; break;
                    case 3: at += Vec2d(uniform(-50.0f, 50.0f), uniform(-50.0f, 50.0f)); break;
                    default: step = Vec2d(uniform(-3.0f, 3.0f), uniform(-3.0f, 3.0f)); at += step; break;
                }
                list.addPoint(at);
                list.setPointScaleAt(i, chance(0.1f) ? 0.0f : uniform(0.2f, 2.0f));
                if (chance(0.2f))
                    list.getMutableEdgeData()[i].setFriezeMode(static_cast<PolyLineEdge::FriezeMode>(1 + pick(3)));
            }
            if (looping)
                list.addPoint(list.getPosAt(0));
            list.initLooping(looping);
            list.recompute();

            Frise::EdgeList edges;
            frieze.buildEdgeList(edges);
            const uint32_t edgeCount = frieze.m_state.edgeCount;
            ASSERT_GT(edgeCount, 0u);
            for (Frise::edgeFrieze& edge : edges)
            {
                Frise::computeEdgePoints(&cfg, edge);
                edge.cornerDown = edge.startDown;
                edge.cornerUp = edge.startUp;
                if (chance(0.4f))
                {
                    edge.cornerAngle = uniform(-kPi, kPi);
                    edge.cornerUp += Vec2d(uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f));
                }
            }
            Frise::EdgeRunList edgeRuns;
            for (uint32_t first = 0; first < edgeCount;)
            {
                const uint32_t size = 1 + pick(edgeCount - first);
                edgeRuns.push_back(makeEdgeRun(first, size, static_cast<int32_t>(pick(3)) - 1));
                first += size;
            }

            Frise::CollisionRunList runs;
            if (frieze.buildCollisionRuns(edges, edgeRuns, runs))
            {
                frieze.buildCollisionPoints(edges, edgeRuns, runs);
                builtRuns += static_cast<uint32_t>(runs.size());
                for (const PolyPointList& points : frieze.getCollisionData()->m_localCollisionLists)
                {
                    EXPECT_TRUE(allFinite(toVector(points)));
                    EXPECT_LE(points.getPosCount(), 2 * 1024 * (3 * edgeCount + 3));
                }
            }

            // The fill's use of the same producers: hidden edges as holes, arc joints.
            Frise::PointArray outline;
            const Frise::edgeRun* previous = nullptr;
            for (const Frise::edgeRun& run : edgeRuns)
            {
                frieze.addRunJointPointsArc(cfg, outline, edges, previous, run, false, uniform(0, 1), uniform(0, 1), uniform(0, 10));
                frieze.addEdgeCollisionPointsArc(cfg, outline, edges, run, 0, 0, false, uniform(0, 1), uniform(0, 10));
                previous = &run;
            }
            EXPECT_TRUE(allFinite(toVector(outline)));
        }
        EXPECT_GT(builtRuns, 100u) << "the soak must reach the point builders";
    }
}
