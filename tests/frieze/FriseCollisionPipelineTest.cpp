#include "core/containers/FixedArray.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseCollisionTypes.h"
#include "frieze/config/FriseConfig.h"
#include "physics/PhysBody.h"
#include "physics/PhysShapeCircle.h"

#include "FriseCollisionFixture.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

// A frieze's points all the way to polylines in the physics world, step by step as the default
// collision builder runs them: build state, edge list, corner pass, one edge run over every edge
// with the default texture, collision runs, collision points, cleaning and registration.
namespace TYG::test::frise_collision_pipeline
{
    namespace
    {
        constexpr float kHalfSqrt2 = 0.70710678f;

        /// A frieze handed its configuration directly, without the template database.
        class PipelineFrise : public Frise
        {
        public:
            using Pickable::setTemplate;
            ~PipelineFrise() override
            {
                deleteCollisionData();
                deleteBuildState();
                setTemplate(nullptr);
            }
        };

        /// The configuration outlives its frieze.
        struct Rig
        {
            FriseConfig config;
            PipelineFrise frieze;

            Rig()
            {
                config.collision.build = true;
                // Texture 0 has nothing to draw, so the default texture is 1; only 1 collides.
                config.textureConfigs.resize(2);
                config.textureConfigs[0].collision.build = 1;
                config.textureConfigs[0].collision.offset = 0.0f;
                config.textureConfigs[1].material.getTexturePathSet().setTexturePath(Path("tex/ground.tga"));
                config.textureConfigs[1].collision.build = 1;
                config.textureConfigs[1].collision.offset = 0.5f;
                frieze.setTemplate(&config);
            }

            void setPoints(const std::vector<Vec2d>& points, bool looping)
            {
                PolyPointList& list = frieze.getPointsData();
                list.clear();
                for (const Vec2d& point : points)
                    list.addPoint(point);
                if (looping)
                {
                    list.setLoop(true);
                    list.checkLoop();
                }
                list.recompute();
            }
        };

        /// What the steps left besides the frieze's collision data.
        struct Built
        {
            uint32_t edgeCount = 0;
            Frise::EdgeList edges;
            Frise::EdgeRunList edgeRuns;
            Frise::CollisionRunList runs;
            bool collides = false;
        };

        Built runPipeline(Rig& rig)
        {
            Built built;
            Frise& frieze = rig.frieze;
            const FriseConfig* config = &rig.config;
            if (!frieze.initBuild(config, static_cast<uint32_t>(config->textureConfigs.size()), false))
                return built;
            frieze.checkBuildState(config);
            frieze.buildEdgeList(built.edges);
            frieze.buildEdgeCorners(built.edges, true);
            built.edgeCount = frieze.getBuildState()->edgeCount;
            if (built.edgeCount > 0)
            {
                Frise::edgeRun run;
                run.idEdgeStart = 0;
                run.edgeCount = built.edgeCount;
                run.idTex = Frise::getDefaultTextureConfigIndex(config);
                built.edgeRuns.push_back(run);
                built.collides = frieze.buildCollisionRuns(built.edges, built.edgeRuns, built.runs);
                if (built.collides)
                {
                    frieze.buildCollisionPoints(built.edges, built.edgeRuns, built.runs);
                    frieze.finalizeCollisionData();
                }
            }
            frieze.deleteBuildState();
            return built;
        }

        void expectPoints(const PointList& actual, const PointList& expected)
        {
            ASSERT_EQ(actual.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
            {
                EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-4f) << "point " << i;
                EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-4f) << "point " << i;
            }
        }

        bool isFinite(const Vec2d& v) { return std::isfinite(v.x()) && std::isfinite(v.y()); }

        class FriseCollisionPipelineTest : public FriseCollisionFixture
        {
        protected:
            void TearDown() override
            {
                m_rigs.clear();
                FriseCollisionFixture::TearDown();
            }

            /// A rig whose frieze is active at depth z, so that its polylines go into the world.
            Rig& addRig(float z)
            {
                m_rigs.push_back(std::make_unique<Rig>());
                Rig& rig = *m_rigs.back();
                rig.frieze.setDepth(z);
                rig.frieze.setActive(true);
                return rig;
            }

            std::vector<std::unique_ptr<Rig>> m_rigs;
        };
    }

    TEST_F(FriseCollisionPipelineTest, LFriezeCornerAndItsOnePolylineInTheWorld)
    {
        Rig& rig = addRig(3.0f);
        rig.config.height = 2.0f;
        rig.config.visualOffset = 0.5f;
        rig.setPoints({{0, 0}, {10, 0}, {10, 10}}, false);
        const Built built = runPipeline(rig);
        ASSERT_EQ(built.edgeCount, 2u);
        ASSERT_EQ(built.edgeRuns[0].idTex, 1);
        const Frise::edgeFrieze& first = built.edges[0];
        const Frise::edgeFrieze& second = built.edges[1];

        // Edge 0 runs along x (normal (0, 1)), edge 1 along y (normal (-1, 0)). The corner
        // normal is unit((0, 1) + (-1, 0)) = (-0.7071, 0.7071); the angle is
        // acos((0, 1) . (-1, 0)) = pi/2, signed minus that of (0, 10) . cornerNormal > 0: -pi/2.
        EXPECT_NEAR(second.cornerAngle, -kPi * 0.5f, 1e-5f);
        EXPECT_NEAR(second.cornerNormal.x(), -kHalfSqrt2, 1e-5f);
        EXPECT_NEAR(second.cornerNormal.y(), kHalfSqrt2, 1e-5f);
        // The line (10, 0) + s (-0.7071, 0.7071) meets both up lines (y = 1 and x = 9) at
        // (9, 1) and both down lines (y = -1 and x = 11) at (11, -1); they are sqrt(8) = 2.83
        // apart, within the limit 1.5 x 2 = 3, so nothing is pulled in.
        EXPECT_NEAR(second.cornerUp.x(), 9.0f, 1e-4f);
        EXPECT_NEAR(second.cornerUp.y(), 1.0f, 1e-4f);
        EXPECT_NEAR(second.cornerDown.x(), 11.0f, 1e-4f);
        EXPECT_NEAR(second.cornerDown.y(), -1.0f, 1e-4f);
        // The angle is negative, so the inner point (9, 1) cuts: square to edge 0 it falls at
        // x = 9, 9/10 along it; square to edge 1 at y = 1, 1/10 along it.
        EXPECT_NEAR(first.startCoeff, 0.0f, 1e-5f);
        EXPECT_NEAR(first.stopCoeff, 0.9f, 1e-5f);
        EXPECT_NEAR(second.startCoeff, 0.1f, 1e-5f);
        EXPECT_NEAR(second.stopCoeff, 1.0f, 1e-5f);
        // The open frieze's first edge has a straight corner.
        EXPECT_EQ(first.cornerAngle, 0.0f);

        // Offset 0.5 is the point line itself: the collision goes through the three points,
        // the stop (9, 0) and the start (10, 1) merged into the straight stretches.
        ASSERT_NE(rig.frieze.getCollisionData(), nullptr);
        ASSERT_EQ(built.runs.size(), 1u);
        const vector<PolyLine*, MemoryId::ID_VECTOR>* polylines = rig.frieze.getCollisionData_WorldSpace();
        ASSERT_EQ(polylines->size(), 1u);
        const PolyLine* polyline = (*polylines)[0];
        expectPoints(pointsOf(*polyline), {{0, 0}, {10, 0}, {10, 10}});
        EXPECT_FALSE(polyline->isLooping());
        EXPECT_EQ(polyline->getDepth(), 3.0f);
        EXPECT_EQ(polyline->getOwnerFrise(), &rig.frieze);

        // Without a game material the body is in group 2, in the world at the frieze's depth only.
        ASSERT_NE(polyline->getPhysBody(), nullptr);
        EXPECT_EQ(polyline->getPhysBody()->getCollisionGroup(), 2u);
        EXPECT_EQ(bodiesAt(3.0f), std::vector<const PhysCollidable*>{polyline->getPhysBody()});
        EXPECT_TRUE(bodiesAt(0.0f).empty());
        PhysShapeCircle circle(0.5f);
        FixedArray<SCollidableContact, 31> contacts;
        EXPECT_TRUE(m_physics.queryBodyContacts({10.2f, 5}, {10.2f, 5}, &circle, 2, contacts, 0.0f, 3.0f));

        // A rebuild takes the old body out before the new one goes in.
        runPipeline(rig);
        EXPECT_EQ(bodiesAt(3.0f).size(), 1u);
        rig.frieze.deleteCollisionData();
        EXPECT_TRUE(bodiesAt(3.0f).empty());
    }

    TEST_F(FriseCollisionPipelineTest, PointListsGiveTheirPolylines)
    {
        struct Case
        {
            const char* what;
            PointList points;
            bool looping;
            int32_t holeEdge; // edge without collision, -1 none
            uint32_t runGrouping;
            std::vector<PointList> polylines;
            bool loops; // every polyline loops
        };
        const Case cases[] = {
            {"collinear points give two", {{0, 0}, {5, 0}, {10, 0}, {20, 0}}, false, -1, 0, {{{0, 0}, {20, 0}}}, false},
            // The lines stop and start square to the polyline at the points around the hole.
            {"a hole edge cuts the line in two",
             {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
             false, 1, 0,
             {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}},
             false},
            // The start and the end meet at the first corner: the list closes on its first point.
            {"a looping square loops",
             {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
             true, -1, 0,
             {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
             true},
            // The copy at offset 1 - 0.5 runs back along the same line in a list of its own.
            {"own lists for the reversed copies",
             {{0, 0}, {10, 0}, {10, 10}},
             false, -1, 1,
             {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {10, 0}, {0, 0}}},
             false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_rigs.clear();
            Rig& rig = addRig(1.0f);
            rig.config.collision.runGrouping = c.runGrouping;
            rig.setPoints(c.points, c.looping);
            if (c.holeEdge >= 0)
                rig.frieze.getPointsData().getMutableEdgeData()[c.holeEdge].setFriezeMode(
                    PolyLineEdge::eFriezeModeNoCollision);
            runPipeline(rig);
            ASSERT_NE(rig.frieze.getCollisionData(), nullptr);
            const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = *rig.frieze.getCollisionData_WorldSpace();
            ASSERT_EQ(polylines.size(), c.polylines.size());
            std::vector<const PhysCollidable*> bodies;
            for (size_t i = 0; i < c.polylines.size(); ++i)
            {
                SCOPED_TRACE(testing::Message() << "polyline " << i);
                expectPoints(pointsOf(*polylines[i]), c.polylines[i]);
                EXPECT_EQ(polylines[i]->isLooping(), c.loops);
                bodies.push_back(polylines[i]->getPhysBody());
            }
            EXPECT_EQ(bodiesAt(1.0f), bodies);
        }
    }

    TEST_F(FriseCollisionPipelineTest, SeededSoakOfRandomPointListsEndsWithFinitePolylinesInTheWorld)
    {
        std::mt19937 random(1812u);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
        const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
        const uint32_t methods[] = {0, 1, 2, 6, 13};
        uint32_t polylineCount = 0;
        uint32_t loopCount = 0;
        uint32_t joinCount = 0;
        Vec2d lastEnd(0, 0);
        for (uint32_t round = 0; round < 600; ++round)
        {
            SCOPED_TRACE(testing::Message() << "round " << round);
            // Three friezes share the depth, so that ends join across friezes and a frieze goes
            // while its neighbours stay.
            if (m_rigs.size() == 3)
            {
                std::vector<const PolyLine*> gone;
                if (const Frise::CollisionData* data = m_rigs.front()->frieze.getCollisionData())
                    gone.assign(data->m_worldPolylines.begin(), data->m_worldPolylines.end());
                m_rigs.erase(m_rigs.begin());
                for (const std::unique_ptr<Rig>& other : m_rigs)
                {
                    if (const Frise::CollisionData* data = other->frieze.getCollisionData())
                    {
                        for (const PolyLine* polyline : data->m_worldPolylines)
                        {
                            for (const PolyLine* old : gone)
                            {
                                EXPECT_NE(polyline->getPrevious(), old);
                                EXPECT_NE(polyline->getNext(), old);
                            }
                        }
                    }
                }
            }
            Rig& rig = addRig(2.0f);
            FriseConfig& config = rig.config;
            config.buildMethod = methods[pick(5)];
            config.height = uniform(0.05f, 4.0f);
            config.visualOffset = chance(0.3f) ? static_cast<float>(pick(2)) : uniform(0.0f, 1.0f);
            config.cornerFactor = uniform(1.0f, 3.0f);
            if (chance(0.1f))
                config.fixedNormalAngle = uniform(-kPi, kPi);
            config.collision.offset = uniform(0.0f, 1.0f);
            config.collision.runGrouping = pick(3);
            config.collision.reverseCollision = chance(0.5f);
            config.collision.isSmooth = chance(0.3f);
            config.collision.smoothFactor = uniform(0.0f, 10.0f);
            // Half the friezes collide on their point line, where the previous one may end.
            config.textureConfigs[1].collision.offset = chance(0.5f) ? config.visualOffset : uniform(0.0f, 1.0f);

            // Duplicates, collinear runs, U-turns, spikes and loops, at tiny to huge scales.
            const float unit = std::pow(10.0f, uniform(-3.0f, 3.0f));
            const uint32_t count = 1 + pick(14);
            const bool looping = chance(0.4f);
            PointList points;
            Vec2d at = chance(0.5f) ? lastEnd : Vec2d(0, 0);
            Vec2d step(unit, 0);
            for (uint32_t i = 0; i < count; ++i)
            {
                switch (pick(6))
                {
                    case 0: break; // the same point again
                    case 1: at += step; break;
                    case 2: step = -step; at += step; break;
                    case 3: at += Vec2d(uniform(-50.0f, 50.0f), uniform(-50.0f, 50.0f)) * unit; break;
                    case 4: at = points.empty() ? at : points.front(); break;
                    default: step = Vec2d(uniform(-3.0f, 3.0f), uniform(-3.0f, 3.0f)) * unit; at += step; break;
                }
                points.push_back(at);
            }
            lastEnd = points.back();
            rig.setPoints(points, looping);
            PolyPointList& list = rig.frieze.getPointsData();
            for (uint32_t i = 0; i < list.getPosCount(); ++i)
            {
                if (chance(0.2f))
                    list.setPointScaleAt(i, chance(0.3f) ? 0.0f : uniform(0.1f, 3.0f));
                if (chance(0.15f))
                    list.getMutableEdgeData()[i].setFriezeMode(static_cast<PolyLineEdge::FriezeMode>(1 + pick(3)));
            }
            list.recompute();

            const Built built = runPipeline(rig);
            for (uint32_t i = 0; i < built.edgeCount; ++i)
            {
                const Frise::edgeFrieze& edge = built.edges[i];
                ASSERT_TRUE(isFinite(edge.pos) && isFinite(edge.cornerUp) && isFinite(edge.cornerDown) &&
                            isFinite(edge.startDown) && isFinite(edge.startUp) && isFinite(edge.stopDown) &&
                            isFinite(edge.stopUp))
                    << "edge " << i;
            }
            if (const Frise::CollisionData* data = rig.frieze.getCollisionData())
            {
                ASSERT_EQ(data->m_worldPolylines.size(), data->m_localCollisionLists.size());
                for (const PolyLine* polyline : data->m_worldPolylines)
                {
                    ASSERT_GE(polyline->getPosCount(), 2u);
                    for (const Vec2d& point : pointsOf(*polyline))
                        ASSERT_TRUE(isFinite(point));
                    ASSERT_NE(polyline->getPhysBody(), nullptr);
                    loopCount += polyline->isLooping() ? 1u : 0u;
                    if (polyline->isLooping())
                    {
                        EXPECT_TRUE(polyline->getPrevious() == nullptr && polyline->getNext() == nullptr);
                    }
                    joinCount += polyline->getPrevious() != nullptr ? 1u : 0u;
                    joinCount += polyline->getNext() != nullptr ? 1u : 0u;
                }
                polylineCount += static_cast<uint32_t>(data->m_worldPolylines.size());
            }

            // The world holds the bodies of the living friezes' polylines, in building order.
            std::vector<const PhysCollidable*> bodies;
            for (const std::unique_ptr<Rig>& each : m_rigs)
            {
                if (const Frise::CollisionData* data = each->frieze.getCollisionData())
                {
                    for (const PolyLine* polyline : data->m_worldPolylines)
                        bodies.push_back(polyline->getPhysBody());
                }
            }
            EXPECT_EQ(bodiesAt(2.0f), bodies);
        }
        m_rigs.clear();
        EXPECT_TRUE(bodiesAt(2.0f).empty());
        // The soak reached the world, with open, looping and joined polylines.
        EXPECT_GT(polylineCount, 200u);
        EXPECT_GT(loopCount, 20u);
        EXPECT_GT(joinCount, 10u);
    }
}
