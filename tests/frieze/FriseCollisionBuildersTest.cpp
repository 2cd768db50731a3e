#include "FriseCollisionLinesFixture.h"

#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"

#include <string>

namespace TYG::test::frise_collision_builders
{
    using namespace frise_collision;

    /// A fluid quad whose cushion process side runs in one step from start to end.
    EdgeFluid makeCushionedFluid(const Vec2d& start, const Vec2d& end)
    {
        EdgeFluid fluid;
        for (uint32_t side = 0; side < EdgeFluid::kCushionProcessCount; ++side)
        {
            EdgeProcessData& process = fluid.m_cushionProcesses[side];
            process.m_index = 7; // any index but -1: the builder renumbers it
            process.m_start = side == 0 ? start : end;
            process.m_end = side == 0 ? end : start;
            process.m_step = process.m_end - process.m_start;
            process.m_stepCount = 1;
        }
        return fluid;
    }

    class FriseCollisionBuildersTest : public ::testing::Test
    {
    protected:
        using Builder = void (Frise::*)(const Frise::EdgeList&, Frise::EdgeRunList&, Frise::CollisionRunList&);

        FriseCollisionBuildersTest() { config.gameMaterial = Path("materials/fluid.gmt"); }

        /// Two fluid quads, the first from (0, 5) to (4, 5), the second from (6, 5) to (9, 5).
        static void addFluids(Frise& frieze)
        {
            auto* fluidData = new (MemoryId::ID_FRIEZE) Frise::MeshFluidData();
            fluidData->m_dataFluid.getEdgeFluid().push_back(makeCushionedFluid(Vec2d(0, 5), Vec2d(4, 5)));
            fluidData->m_dataFluid.getEdgeFluid().push_back(makeCushionedFluid(Vec2d(6, 5), Vec2d(9, 5)));
            frieze.setMeshFluidData(fluidData);
        }

        static std::vector<std::vector<Vec2d>> polylinePoints(const Frise& frieze)
        {
            std::vector<std::vector<Vec2d>> out;
            if (frieze.getCollisionData() == nullptr)
                return out;
            for (const PolyLine* polyline : frieze.getCollisionData()->m_worldPolylines)
                out.push_back(polyline != nullptr ? toVector(polyline->getEdgeData()) : std::vector<Vec2d>());
            return out;
        }

        FriseConfig config;
    };

    TEST_F(FriseCollisionBuildersTest, DefaultBuilderMakesOnePolylinePerRun)
    {
        config.collision.build = true;
        CollisionFrise frieze(config);
        const Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0)});
        Frise::EdgeRunList edgeRuns;
        edgeRuns.push_back(makeEdgeRun(0, 2));
        Frise::CollisionRunList runs;
        frieze.buildCollision_Default(edges, edgeRuns, runs);

        ASSERT_NE(frieze.getCollisionData(), nullptr);
        const std::vector<std::vector<Vec2d>> lines = polylinePoints(frieze);
        ASSERT_EQ(lines.size(), 1u);
        // The finish dropped the straight middle point: one segment along the polyline.
        ASSERT_EQ(lines[0].size(), 2u);
        EXPECT_NEAR(lines[0].front().x(), 0.0f, 1e-4f);
        EXPECT_NEAR(lines[0].back().x(), 20.0f, 1e-4f);
        EXPECT_NEAR(lines[0].front().y(), lines[0].back().y(), 1e-4f);
        const PolyLine* polyline = frieze.getCollisionData()->m_worldPolylines[0];
        EXPECT_EQ(polyline->getOwnerFrise(), nullptr) << "the build said not to register";
        EXPECT_FALSE(polyline->isLooping());
    }

    TEST_F(FriseCollisionBuildersTest, CollisionOffLeavesNoCollisionAtAll)
    {
        const Builder builders[] = {&Frise::buildCollision_Default, &Frise::buildCollision_Fluid,
                                    &Frise::buildCollision_FluidCushion};
        config.collision.build = false;
        config.fluid.cushionProcessCount = 2;
        for (Builder builder : builders)
        {
            CollisionFrise frieze(config);
            addFluids(frieze);
            const Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0)});
            Frise::EdgeRunList edgeRuns;
            edgeRuns.push_back(makeEdgeRun(0, 1));
            Frise::CollisionRunList runs;
            // Left over from an earlier build: it must go too.
            frieze.resetCollisionData(1);
            (frieze.*builder)(edges, edgeRuns, runs);

            EXPECT_EQ(frieze.getCollisionData(), nullptr);
            EXPECT_TRUE(runs.empty());
            for (const EdgeFluid& fluid : frieze.getMeshFluidData()->m_dataFluid.getEdgeFluid())
            {
                EXPECT_EQ(fluid.m_cushionProcesses[0].m_index, 7) << "no fluid line was made";
                EXPECT_EQ(fluid.m_cushionProcesses[1].m_index, 7);
            }
        }
    }

    TEST_F(FriseCollisionBuildersTest, FluidLinesFollowTheDefaultLinesSideBySide)
    {
        const std::vector<Vec2d> fluid0 = {Vec2d(0, 5), Vec2d(4, 5)};
        const std::vector<Vec2d> fluid1 = {Vec2d(6, 5), Vec2d(9, 5)};
        const std::vector<Vec2d> fluid0Back(fluid0.rbegin(), fluid0.rend());
        const std::vector<Vec2d> fluid1Back(fluid1.rbegin(), fluid1.rend());
        struct Case
        {
            const char* name;
            Builder builder;
            uint32_t sides;
            // After the default line (list 0): the fluid lines in list order, and the index
            // each cushion process holds after the build (7, as authored: no line made).
            std::vector<std::vector<Vec2d>> fluidLines;
            int32_t indices[2][2]; // [fluid][side]
        };
        const Case cases[] = {
            {"method 4 takes side 0 only", &Frise::buildCollision_Fluid, 2, {fluid0, fluid1}, {{1, 7}, {2, 7}}},
            {"method 7, one side", &Frise::buildCollision_FluidCushion, 1, {fluid0, fluid1}, {{1, 7}, {2, 7}}},
            // Side 1 walks the fluids last to first, after every side-0 list.
            {"method 7, two sides", &Frise::buildCollision_FluidCushion, 2, {fluid0, fluid1, fluid1Back, fluid0Back},
             {{1, 4}, {2, 3}}},
        };
        const StringID material = config.gameMaterial.getStringID();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            config.collision.build = true;
            config.fluid.cushionProcessCount = c.sides;
            CollisionFrise frieze(config);
            addFluids(frieze);
            const Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0)});
            Frise::EdgeRunList edgeRuns;
            edgeRuns.push_back(makeEdgeRun(0, 1));
            Frise::CollisionRunList runs;
            (frieze.*c.builder)(edges, edgeRuns, runs);

            const std::vector<std::vector<Vec2d>> lines = polylinePoints(frieze);
            ASSERT_EQ(lines.size(), c.fluidLines.size() + 1);
            EXPECT_NEAR(lines[0].front().x(), 0.0f, 1e-4f) << "the default line comes first";
            EXPECT_NEAR(lines[0].back().x(), 10.0f, 1e-4f);
            for (size_t i = 0; i < c.fluidLines.size(); ++i)
            {
                EXPECT_EQ(lines[i + 1], c.fluidLines[i]) << "fluid line " << i;
                const PolyLine& polyline = *frieze.getCollisionData()->m_worldPolylines[i + 1];
                EXPECT_EQ(polyline.getEdgeAt(0).getGameMaterial(), material);
            }
            const auto& fluids = frieze.getMeshFluidData()->m_dataFluid.getEdgeFluid();
            for (uint32_t f = 0; f < 2; ++f)
            {
                for (uint32_t side = 0; side < 2; ++side)
                    EXPECT_EQ(fluids[f].m_cushionProcesses[side].m_index, c.indices[f][side])
                        << "fluid " << f << " side " << side;
            }
        }
    }

    TEST_F(FriseCollisionBuildersTest, FluidLinesWithoutDefaultLinesOrFluidData)
    {
        config.collision.build = true;
        config.fluid.cushionProcessCount = 2;
        CollisionFrise frieze(config);
        Frise::EdgeList edges;
        Frise::EdgeRunList edgeRuns;
        Frise::CollisionRunList runs;
        // No fluid data: nothing collides, and nothing is left behind.
        frieze.buildCollision_FluidCushion(edges, edgeRuns, runs);
        EXPECT_EQ(frieze.getCollisionData(), nullptr);

        // Fluid lines alone create the collision data they go into.
        addFluids(frieze);
        frieze.buildCollision_FluidCushion(edges, edgeRuns, runs);
        ASSERT_NE(frieze.getCollisionData(), nullptr);
        EXPECT_EQ(frieze.getCollisionData()->m_worldPolylines.size(), 4u);
        EXPECT_EQ(frieze.getMeshFluidData()->m_dataFluid.getEdgeFluid()[0].m_cushionProcesses[0].m_index, 0);

        // A side past the two cushion processes adds nothing.
        const uint64_t before = frieze.getCollisionData()->m_localCollisionLists.size();
        frieze.buildFluidCollisionLines(config, 2);
        EXPECT_EQ(frieze.getCollisionData()->m_localCollisionLists.size(), before);
    }
}
