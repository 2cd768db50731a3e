#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"
#include "physics/PhysBody.h"
#include "physics/PhysShapePolyline.h"

#include "FriseCollisionFixture.h"

#include <cmath>
#include <random>

namespace TYG::test::frise_collision_polylines_test
{
    namespace
    {
        class FriseCollisionPolylinesTest : public FriseCollisionFixture
        {
        };
    }

    TEST_F(FriseCollisionPolylinesTest, CleaningKeepsTurnsDropsDegenerateListsAndClosesLoops)
    {
        struct Case
        {
            const char* what;
            PointList in;
            bool kept;
            PointList out;
            bool looping;
        };
        const Case cases[] = {
            {"the straight point goes, the turn stays", {{0, 0}, {1, 0}, {2, 0}, {3, 1}}, true, {{0, 0}, {2, 0}, {3, 1}}, false},
            {"a point where the line turns back stays", {{0, 0}, {1, 0}, {0.5f, 0}}, true, {{0, 0}, {1, 0}, {0.5f, 0}}, false},
            {"a collinear run becomes two points", {{0, 0}, {1, 0}, {2, 0}, {5, 0}}, true, {{0, 0}, {5, 0}}, false},
            {"a repeated point goes", {{0, 0}, {0, 0}, {1, 1}}, true, {{0, 0}, {1, 1}}, false},
            {"nearly on the line goes", {{0, 0}, {1, 0.00004f}, {2, 0}}, true, {{0, 0}, {2, 0}}, false},
            {"a spike stays", {{0, 0}, {1, 0}, {1, 5}, {1, 0}, {2, 0}}, true, {{0, 0}, {1, 0}, {1, 5}, {1, 0}, {2, 0}}, false},
            {"ends 0.05 apart close a loop", {{0, 0}, {2, 0}, {2, 2}, {0.05f, 0}}, true, {{0, 0}, {2, 0}, {2, 2}, {0.05f, 0}}, true},
            {"ends 0.1 apart still close it", {{0, 0}, {2, 0}, {2, 2}, {0.1f, 0.1f}}, true, {{0, 0}, {2, 0}, {2, 2}, {0.1f, 0.1f}}, true},
            {"ends 0.2 apart stay open", {{0, 0}, {2, 0}, {2, 2}, {0.2f, 0}}, true, {{0, 0}, {2, 0}, {2, 2}, {0.2f, 0}}, false},
            {"a looping square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, true, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, true},
            {"two points 0.05 apart", {{0, 0}, {0.05f, 0}}, false, {}, false},
            {"straight there and back collapses to one point pair", {{0, 0}, {1, 0}, {2, 0}, {0.05f, 0}}, true,
             {{0, 0}, {2, 0}, {0.05f, 0}}, true},
            {"one point", {{3, 3}}, false, {}, false},
            {"no point", {}, false, {}, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Frise& frieze = addBuiltFrieze({c.in});
            if (!c.kept)
            {
                EXPECT_EQ(frieze.getCollisionData(), nullptr);
                EXPECT_EQ(frieze.getCollisionData_WorldSpace(), nullptr);
                continue;
            }
            ASSERT_NE(frieze.getCollisionData(), nullptr);
            ASSERT_EQ(frieze.getCollisionData()->m_localCollisionLists.size(), 1u);
            const PolyPointList& list = frieze.getCollisionData()->m_localCollisionLists[0];
            EXPECT_EQ(pointsOf(list), c.out);
            EXPECT_EQ(list.isLooping(), c.looping);
            PolyLine* polyline = polylineAt(frieze, 0);
            ASSERT_NE(polyline, nullptr);
            EXPECT_EQ(polyline->isLooping(), c.looping);
            EXPECT_EQ(polyline->getPosCount(), c.out.size());
            for (uint32_t i = 0; i + 1 < polyline->getPosCount(); ++i)
            {
                const PolyLineEdge& edge = polyline->getEdgeAt(i);
                EXPECT_TRUE(std::isfinite(edge.getDirection().x()) && std::isfinite(edge.getDirection().y()));
            }
        }
    }

    TEST_F(FriseCollisionPolylinesTest, PolylineIComesFromTheIthKeptListWithTheFriezesDepthAndOwner)
    {
        Frise& frieze = addBuiltFrieze({{{0, 0}, {5, 0}}, {{9, 9}}, {{0, 0}, {1, 0}, {2, 0}}, {{7, 0}, {7, 0.05f}}, {{0, 2}, {3, 3}}},
                                       2.3f);
        const vector<PolyLine*, MemoryId::ID_VECTOR>* polylines = frieze.getCollisionData_WorldSpace();
        ASSERT_NE(polylines, nullptr);
        ASSERT_EQ(polylines->size(), 3u);
        ASSERT_EQ(frieze.getCollisionData()->m_localCollisionLists.size(), 3u);
        const PointList expected[] = {{{0, 0}, {5, 0}}, {{0, 0}, {2, 0}}, {{0, 2}, {3, 3}}};
        for (uint32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const PolyLine* polyline = (*polylines)[i];
            EXPECT_EQ(pointsOf(*polyline), expected[i]);
            EXPECT_EQ(pointsOf(frieze.getCollisionData()->m_localCollisionLists[i]), expected[i]);
            EXPECT_EQ(polyline->getDepth(), 2.3f);
            EXPECT_EQ(polyline->getOwnerFrise(), &frieze);
            ASSERT_NE(polyline->getPhysBody(), nullptr);
            ASSERT_NE(polyline->getPhysShape(), nullptr);
            EXPECT_FALSE(polyline->getPhysBody()->isInserted()) << "an inactive frieze keeps its bodies out";
        }
    }

    TEST_F(FriseCollisionPolylinesTest, ABuildThatSkipsRegistrationMakesBarePolylines)
    {
        FriseConfig config;
        Frise& frieze = addFrieze({});
        ASSERT_TRUE(frieze.initBuild(&config, 0, true));
        frieze.resetCollisionData(1);
        frieze.getCollisionData()->m_localCollisionLists[0].addPoint({0, 0});
        frieze.getCollisionData()->m_localCollisionLists[0].addPoint({4, 0});
        frieze.finalizeCollisionData();
        frieze.deleteBuildState();

        PolyLine* polyline = polylineAt(frieze, 0);
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(polyline->getPhysBody(), nullptr);
        EXPECT_EQ(polyline->getPhysShape(), nullptr);
        EXPECT_EQ(polyline->getOwnerFrise(), nullptr);
    }

    TEST_F(FriseCollisionPolylinesTest, ANewRecordOrBuildReleasesTheHeldPolylinesAndTheirBodies)
    {
        Frise& frieze = addBuiltFrieze({{{0, 0}, {5, 0}}, {{0, 3}, {5, 3}}}, 1.0f, true);
        ASSERT_EQ(bodiesAt(1.0f).size(), 2u);
        EXPECT_TRUE(frieze.isCollisionInWorld());

        // A reset while polylines exist: the old ones and their bodies go, nothing leaks.
        frieze.resetCollisionData(1);
        EXPECT_TRUE(bodiesAt(1.0f).empty());
        ASSERT_NE(frieze.getCollisionData(), nullptr);
        EXPECT_EQ(frieze.getCollisionData()->m_localCollisionLists.size(), 1u);
        EXPECT_EQ(frieze.getCollisionData()->m_worldPolylines.size(), 0u);

        // Rebuilt while active: the new bodies are in the world.
        frieze.getCollisionData()->m_localCollisionLists[0].addPoint({0, 0});
        frieze.getCollisionData()->m_localCollisionLists[0].addPoint({1, 1});
        frieze.finalizeCollisionData();
        ASSERT_EQ(bodiesAt(1.0f).size(), 1u);
        EXPECT_EQ(bodiesAt(1.0f)[0], polylineAt(frieze, 0)->getPhysBody());

        // Finalizing twice rebuilds the polylines from the lists rather than adding more.
        frieze.finalizeCollisionData();
        EXPECT_EQ(frieze.getCollisionData()->m_worldPolylines.size(), 1u);
        EXPECT_EQ(bodiesAt(1.0f).size(), 1u);

        frieze.deleteCollisionData();
        EXPECT_EQ(frieze.getCollisionData(), nullptr);
        EXPECT_TRUE(bodiesAt(1.0f).empty());
        EXPECT_FALSE(frieze.isCollisionInWorld());
        frieze.deleteCollisionData(); // nothing left: nothing happens
    }
}

namespace TYG::test::frise_collision_polylines_test
{
    TEST_F(FriseCollisionPolylinesTest, SeededSoakOfRoughListsLeavesCleanPolylinesThatJoinAndGo)
    {
        std::mt19937 random(20261218u);
        auto coordinate = [&random]() { return static_cast<float>(static_cast<int>(random() % 9)) * 0.5f; };
        uint32_t links = 0;
        uint32_t loops = 0;
        for (uint32_t round = 0; round < 60; ++round)
        {
            SCOPED_TRACE(round);
            m_friezes.clear();
            for (uint32_t f = 0; f < 3; ++f)
            {
                std::vector<PointList> lists(random() % 4);
                for (PointList& list : lists)
                {
                    const uint32_t count = random() % 9;
                    for (uint32_t i = 0; i < count; ++i)
                    {
                        // Repeats, straight runs, turns back and closed loops come often on a coarse grid.
                        switch (random() % 5)
                        {
                        case 0:
                            if (!list.empty())
                            {
                                list.push_back(list.back());
                                break;
                            }
                            [[fallthrough]];
                        case 1:
                            if (list.size() >= 2)
                            {
                                list.push_back(list.back() * 2.0f - list[list.size() - 2]);
                                break;
                            }
                            [[fallthrough]];
                        case 2:
                            if (!list.empty() && list.size() > 2)
                            {
                                list.push_back(list.front());
                                break;
                            }
                            [[fallthrough]];
                        default: list.push_back(Vec2d(coordinate(), coordinate()));
                        }
                    }
                }
                addBuiltFrieze(lists, 0.0f, true);
            }
            for (const std::unique_ptr<Frise>& frieze : m_friezes)
            {
                frieze->connectCollisionPolylines();
                const Frise::CollisionData* data = frieze->getCollisionData();
                if (data == nullptr)
                    continue;
                ASSERT_EQ(data->m_worldPolylines.size(), data->m_localCollisionLists.size());
                for (uint64_t i = 0; i < data->m_localCollisionLists.size(); ++i)
                {
                    const PolyPointList& list = data->m_localCollisionLists[i];
                    const uint32_t count = list.getPosCount();
                    ASSERT_GE(count, 2u);
                    EXPECT_EQ(list.isLooping(), list.getPosAt(0).IsEqual(list.getPosAt(count - 1), 0.1f));
                    for (uint32_t p = 2; p < count; ++p)
                    {
                        const Vec2d ab = list.getPosAt(p - 1) - list.getPosAt(p - 2);
                        const Vec2d bc = list.getPosAt(p) - list.getPosAt(p - 1);
                        const Vec2d ac = list.getPosAt(p) - list.getPosAt(p - 2);
                        const bool straight = std::fabs(ab.x() * ac.y() - ab.y() * ac.x()) < 1e-4f && ab.dot(bc) >= 0.0f;
                        EXPECT_FALSE(straight) << "point " << p - 1 << " of list " << i;
                    }
                    const PolyLine* polyline = data->m_worldPolylines[i];
                    ASSERT_NE(polyline, nullptr);
                    ASSERT_NE(polyline->getPhysBody(), nullptr);
                    EXPECT_TRUE(polyline->getPhysBody()->isInserted());
                    for (uint32_t p = 0; p < polyline->getPosCount(); ++p)
                    {
                        const Vec2d& point = polyline->getPosAt(p);
                        EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
                        const Vec2d& dir = polyline->getEdgeAt(p).getDirection();
                        EXPECT_TRUE(std::isfinite(dir.x()) && std::isfinite(dir.y()));
                    }
                    // Links always come in pairs.
                    links += polyline->getNext() != nullptr ? 1u : 0u;
                    loops += polyline->isLooping() ? 1u : 0u;
                    if (polyline->getNext() != nullptr)
                    {
                        EXPECT_EQ(polyline->getNext()->getPrevious(), polyline);
                    }
                    if (polyline->getPrevious() != nullptr)
                    {
                        EXPECT_EQ(polyline->getPrevious()->getNext(), polyline);
                    }
                    if (polyline->isLooping())
                    {
                        EXPECT_TRUE(polyline->getNext() == nullptr && polyline->getPrevious() == nullptr);
                    }
                }
            }
            // Destroyed in order while others still link to them: every body goes back.
            m_friezes.clear();
            EXPECT_TRUE(bodiesAt(0.0f).empty());
        }
        // The rounds did meet ends and closed loops.
        EXPECT_GT(links, 0u);
        EXPECT_GT(loops, 0u);
    }
}
