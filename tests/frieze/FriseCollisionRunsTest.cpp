#include "FriseCollisionLinesFixture.h"

namespace TYG::test::frise_collision_runs
{
    using namespace frise_collision;

    struct ExpectedRun
    {
        uint32_t idEdgeRunStart;
        uint32_t edgeRunCount;
        uint32_t idEdgeStart;
        uint32_t edgeCount;
        uint32_t startSkip;
        uint32_t stopSkip;
        float startOffset;
        float stopOffset;
        uint32_t collisionListIndex;
        uint32_t copyMode;
    };

    struct EdgeRunSpec
    {
        uint32_t count;
        int32_t texture;
    };

    struct RunCase
    {
        const char* name;
        bool looping;
        std::vector<uint32_t> holes; // edges without collision
        std::vector<uint32_t> hidden; // edges not drawn
        std::vector<EdgeRunSpec> edgeRuns;
        uint32_t runGrouping;
        uint32_t method;
        std::vector<ExpectedRun> runs;
        uint32_t lists;
        uint32_t firstEdgeOfRunZero;
    };

    class FriseCollisionRunsTest : public ::testing::Test
    {
    protected:
        FriseCollisionRunsTest()
        {
            config.collision.build = true;
            // Texture 0 collides at a quarter of the strip, texture 1 not at all.
            config.textureConfigs.resize(2);
            config.textureConfigs[0].collision.build = 1;
            config.textureConfigs[0].collision.offset = 0.25f;
            config.textureConfigs[1].collision.build = 0;
            config.textureConfigs[1].collision.offset = 0.75f;
        }

        FriseConfig config;
    };

    TEST_F(FriseCollisionRunsTest, CutsCollidableStretchesIntoRuns)
    {
        const RunCase cases[] = {
            {"open, everything collides", false, {}, {}, {{6, -1}}, 0, 1, {{0, 1, 0, 6, 0, 0, -1, -1, 0, 0}}, 1, 0},
            {"open, over two edge runs", false, {}, {}, {{3, -1}, {3, -1}}, 0, 1, {{0, 2, 0, 6, 0, 0, -1, -1, 0, 0}}, 1, 0},
            {"open, a hole splits the run",
             false, {2}, {}, {{6, -1}}, 0, 1,
             {{0, 1, 0, 2, 0, 4, -1, -1, 0, 0}, {0, 1, 3, 3, 3, 0, -1, -1, 1, 0}}, 2, 0},
            {"open, a hole and own lists for the copies",
             false, {2}, {}, {{6, -1}}, 1, 1,
             {{0, 1, 0, 2, 0, 4, -1, -1, 0, 0},
              {0, 1, 3, 3, 3, 0, -1, -1, 1, 0},
              {0, 1, 0, 2, 0, 4, -1, -1, 2, 1},
              {0, 1, 3, 3, 3, 0, -1, -1, 3, 1}},
             4, 0},
            {"open, a hole and copies sharing their lists",
             false, {2}, {}, {{6, -1}}, 2, 1,
             {{0, 1, 0, 2, 0, 4, -1, -1, 0, 0},
              {0, 1, 3, 3, 3, 0, -1, -1, 1, 0},
              {0, 1, 0, 2, 0, 4, -1, -1, 0, 2},
              {0, 1, 3, 3, 3, 0, -1, -1, 1, 2}},
             2, 0},
            {"open, a texture without collision between two that collide",
             false, {}, {}, {{2, 0}, {2, 1}, {2, 0}}, 0, 1,
             {{0, 1, 0, 2, 0, 0, -1, 0.75f, 0, 0}, {2, 1, 4, 2, 0, 0, 0.75f, -1, 1, 0}}, 2, 0},
            // The walk starts after the hole; the run is then rotated to start its edge run.
            {"looping, one hole", true, {2}, {}, {{6, -1}}, 0, 1, {{0, 1, 3, 5, 0, 1, -1, -1, 0, 0}}, 1, 3},
            {"looping, no hole, a reversed copy in list 1",
             true, {}, {}, {{6, 0}}, 1, 1,
             {{0, 1, 0, 6, 0, 0, 0.25f, 0.25f, 0, 0}, {0, 1, 0, 6, 0, 0, 0.75f, 0.75f, 1, 2}}, 2, 0},
            {"looping, the stretch over the seam stays whole",
             true, {}, {}, {{2, -1}, {2, 1}, {2, -1}}, 0, 1,
             {{2, 2, 4, 4, 0, 0, 0.75f, 0.75f, 0, 0}}, 1, 0},
            {"fluid, only under hidden edges",
             false, {}, {0, 1, 2}, {{3, 0}, {3, 0}}, 0, 4,
             {{0, 1, 0, 3, 0, 0, -1, 0.25f, 0, 0}}, 1, 0},
        };
        for (const RunCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            config.collision.runGrouping = c.runGrouping;
            config.buildMethod = c.method;
            CollisionFrise frieze(config);
            // Six edges, open or closed: only the looping flag differs.
            Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0), Vec2d(30, 0), Vec2d(40, 0), Vec2d(50, 0), Vec2d(60, 0)});
            frieze.getPointsData().initLooping(c.looping);
            for (uint32_t h : c.holes)
                edges[h].holeMode |= 1u;
            for (uint32_t h : c.hidden)
                edges[h].holeMode |= 2u;
            Frise::EdgeRunList edgeRuns;
            uint32_t first = 0;
            for (const EdgeRunSpec& r : c.edgeRuns)
            {
                edgeRuns.push_back(makeEdgeRun(first, r.count, r.texture));
                first += r.count;
            }
            Frise::CollisionRunList runs;
            ASSERT_TRUE(frieze.buildCollisionRuns(edges, edgeRuns, runs));
            ASSERT_EQ(runs.size(), c.runs.size());
            for (size_t i = 0; i < c.runs.size(); ++i)
            {
                const Frise::collisionRun& a = runs[i];
                const ExpectedRun& e = c.runs[i];
                SCOPED_TRACE(testing::Message() << "run " << i);
                EXPECT_EQ(a.idEdgeRunStart, e.idEdgeRunStart);
                EXPECT_EQ(a.edgeRunCount, e.edgeRunCount);
                EXPECT_EQ(a.idEdgeStart, e.idEdgeStart);
                EXPECT_EQ(a.edgeCount, e.edgeCount);
                EXPECT_EQ(a.startSkip, e.startSkip);
                EXPECT_EQ(a.stopSkip, e.stopSkip);
                EXPECT_FLOAT_EQ(a.startOffset, e.startOffset);
                EXPECT_FLOAT_EQ(a.stopOffset, e.stopOffset);
                EXPECT_EQ(a.collisionListIndex, e.collisionListIndex);
                EXPECT_EQ(a.copyMode, e.copyMode);
            }
            ASSERT_NE(frieze.getCollisionData(), nullptr);
            EXPECT_EQ(frieze.getCollisionData()->m_localCollisionLists.size(), c.lists);
            EXPECT_EQ(edgeRuns[0].idEdgeStart, c.firstEdgeOfRunZero);
        }
    }

    TEST_F(FriseCollisionRunsTest, NothingToCollideLeavesNoCollisionData)
    {
        struct Case
        {
            const char* name;
            bool build;
            std::vector<EdgeRunSpec> edgeRuns;
            bool allHoles;
        };
        const Case cases[] = {
            {"collision off", false, {{3, -1}}, false},
            {"no edge run", true, {}, false},
            {"only a texture without collision", true, {{3, 1}}, false},
            {"every edge a hole", true, {{3, -1}}, true},
        };
        for (const Case& c : cases)
        {
            config.collision.build = c.build;
            CollisionFrise frieze(config);
            frieze.setCollisionData(new (MemoryId::ID_FRIEZE) Frise::CollisionData);
            Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0), Vec2d(3, 0)});
            if (c.allHoles)
                for (Frise::edgeFrieze& e : edges)
                    e.holeMode = 1;
            Frise::EdgeRunList edgeRuns;
            for (const EdgeRunSpec& r : c.edgeRuns)
                edgeRuns.push_back(makeEdgeRun(0, r.count, r.texture));
            Frise::CollisionRunList runs;
            EXPECT_FALSE(frieze.buildCollisionRuns(edges, edgeRuns, runs)) << c.name;
            EXPECT_EQ(frieze.getCollisionData(), nullptr) << c.name;
        }
    }

    TEST_F(FriseCollisionRunsTest, OffsetsAreClampedAndMirroredForCopies)
    {
        config.collision.offset = 1.5f;
        config.textureConfigs[0].collision.offset = -0.5f;
        CollisionFrise frieze(config);
        Frise::collisionRun own;
        Frise::collisionRun copy;
        copy.copyMode = 1;
        EXPECT_FLOAT_EQ(frieze.getCollisionRunOffset(makeEdgeRun(0, 1, -1), own), 1.0f);
        EXPECT_FLOAT_EQ(frieze.getCollisionRunOffset(makeEdgeRun(0, 1, -1), copy), 0.0f);
        EXPECT_FLOAT_EQ(frieze.getCollisionRunOffset(makeEdgeRun(0, 1, 0), own), 0.0f);
        EXPECT_FLOAT_EQ(frieze.getCollisionRunOffset(makeEdgeRun(0, 1, 0), copy), 1.0f);
    }
}
