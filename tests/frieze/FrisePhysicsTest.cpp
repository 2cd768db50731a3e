#include "frieze/Frise.h"
#include "core/containers/FixedArray.h"
#include "files/path/Path.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysBody.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapeMovingPolyline.h"
#include "physics/PhysShapePolyline.h"

#include "FriseCollisionFixture.h"

namespace TYG::test::frise_physics_test
{
    namespace
    {
        class FrisePhysicsTest : public FriseCollisionFixture
        {
        };
    }

    TEST_F(FrisePhysicsTest, EachPolylineGetsABodyAtTheFriezesDepthAndLeavesTheWorldOnRelease)
    {
        Frise& frieze = addBuiltFrieze({{{0, 0}, {10, 0}, {10, 10}}, {{20, 0}, {30, 0}}}, 3.0f, true);
        PolyLine* first = polylineAt(frieze, 0);
        PolyLine* second = polylineAt(frieze, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(bodiesAt(3.0f), (std::vector<const PhysCollidable*>{first->getPhysBody(), second->getPhysBody()}));
        EXPECT_TRUE(bodiesAt(0.0f).empty());
        for (const PolyLine* polyline : {first, second})
        {
            const PhysBody* body = polyline->getPhysBody();
            EXPECT_EQ(body->getUserData().getValue(), polyline->getRef().getValue());
            EXPECT_TRUE(body->isStatic());
            EXPECT_EQ(body->getShape(), polyline->getPhysShape());
            const PhysShapePolyline* shape =
                polyline->getPhysShape()->DynamicCast<PhysShapePolyline>(PhysShapePolyline::GetClassCRCStatic());
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->getPolyline(), polyline);
            EXPECT_FALSE(polyline->getPhysShape()->IsClassCRC(PhysShapeMovingPolyline::GetClassCRCStatic()));
        }
        // The world's queries find the frieze's ground at its depth only.
        PhysShapeCircle circle(0.5f);
        for (const float z : {3.0f, 0.0f})
        {
            FixedArray<SCollidableContact, 31> contacts;
            EXPECT_EQ(m_physics.queryBodyContacts({25, 0.2f}, {25, 0.2f}, &circle, 2, contacts, 0.0f, z), z == 3.0f);
        }

        frieze.disableCollision();
        EXPECT_TRUE(bodiesAt(3.0f).empty());
        frieze.enableCollision();
        EXPECT_EQ(bodiesAt(3.0f).size(), 2u);

        frieze.deleteCollisionData();
        EXPECT_TRUE(bodiesAt(3.0f).empty());
        EXPECT_EQ(frieze.getCollisionData(), nullptr);
    }

    TEST_F(FrisePhysicsTest, AMovingFriezeGetsMovingShapesAndAHeldShapeIsKept)
    {
        Frise& frieze = addFrieze({{{0, 0}, {4, 0}}});
        frieze.setMovingCollision(true);
        frieze.finalizeCollisionData();
        PolyLine* polyline = polylineAt(frieze, 0);
        ASSERT_NE(polyline, nullptr);
        const PhysShapeMovingPolyline* moving =
            polyline->getPhysShape()->DynamicCast<PhysShapeMovingPolyline>(PhysShapeMovingPolyline::GetClassCRCStatic());
        ASSERT_NE(moving, nullptr);
        EXPECT_EQ(moving->getPolyline(), polyline);
        EXPECT_EQ(moving->getPreviousPolyline()->getPosCount(), 2u);

        // Registering again keeps the shape and swaps the body for a fresh one.
        PhysShape* shape = polyline->getPhysShape();
        frieze.registerCollisionPolyline(polyline);
        EXPECT_EQ(polyline->getPhysShape(), shape);
        ASSERT_NE(polyline->getPhysBody(), nullptr);
        EXPECT_FALSE(polyline->getPhysBody()->isFree());
    }

    TEST_F(FrisePhysicsTest, CollisionGroupIsTheFirstEdgesMaterialGroupElseTwo)
    {
        GameMaterial_Template stone, plain;
        stone.setFile(Path("world/materials/stone.gmt"));
        stone.setCollisionGroup(4);
        plain.setFile(Path("world/materials/plain.gmt"));
        GameMaterialManager::get()->registerMaterial(&stone);
        GameMaterialManager::get()->registerMaterial(&plain);

        struct Case
        {
            const char* what;
            const char* edge0;
            const char* edge1;
            uint32_t group;
        };
        const Case cases[] = {
            {"no material", nullptr, nullptr, 2},
            {"a material of group 0", "world/materials/plain.gmt", nullptr, 2},
            {"a material of group 4", "world/materials/stone.gmt", nullptr, 4},
            {"only a later edge has one", nullptr, "world/materials/stone.gmt", 2},
            {"a material nobody loaded", "world/materials/missing.gmt", nullptr, 2},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Frise& frieze = addFrieze({{{0, 0}, {4, 0}, {4, 4}}});
            PolyPointList& list = frieze.getCollisionData()->m_localCollisionLists[0];
            if (c.edge0 != nullptr)
                list.setGameMaterialAt(Path(c.edge0).getStringID(), 0);
            if (c.edge1 != nullptr)
                list.setGameMaterialAt(Path(c.edge1).getStringID(), 1);
            frieze.finalizeCollisionData();
            ASSERT_NE(polylineAt(frieze, 0), nullptr);
            EXPECT_EQ(polylineAt(frieze, 0)->getPhysBody()->getCollisionGroup(), c.group);
        }
        m_friezes.clear();
        GameMaterialManager::get()->unregisterMaterial(&stone);
        GameMaterialManager::get()->unregisterMaterial(&plain);
    }

    TEST_F(FrisePhysicsTest, OpenEndsCloserThanATenthJoinBothWaysAndTheStartMovesOntoTheEnd)
    {
        struct Case
        {
            const char* what;
            Vec2d laterStart; // the earlier polyline runs (0, 0) -> (10, 0)
            float laterDepth;
            bool earlierFirst; // which frieze enters the world first
            bool joined;
        };
        const Case cases[] = {
            {"0.05 apart, the start finds the end", {10.05f, 0}, 0.0f, true, true},
            {"0.05 apart, the end finds the start", {10.05f, 0}, 0.0f, false, true},
            {"diagonally 0.07 apart", {10.05f, 0.05f}, 0.0f, true, true},
            {"0.2 apart", {10.2f, 0}, 0.0f, true, false},
            {"on the edge 0.11 from its end", {9.9f, 0.05f}, 0.0f, true, false},
            {"on the edge 0.11 from its end, the other way", {9.9f, 0.05f}, 0.0f, false, false},
            {"0.2 apart, the other way", {10.2f, 0}, 0.0f, false, false},
            {"another depth", {10.05f, 0}, 1.0f, true, false},
            {"touching the middle of an edge", {5, 0.05f}, 0.0f, true, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_friezes.clear();
            const std::vector<PointList> earlierLists = {{{0, 0}, {10, 0}}};
            const std::vector<PointList> laterLists = {{c.laterStart, {20, 5}}};
            Frise* earlierFrieze = nullptr;
            Frise* laterFrieze = nullptr;
            if (c.earlierFirst)
            {
                earlierFrieze = &addBuiltFrieze(earlierLists, 0.0f, true);
                laterFrieze = &addBuiltFrieze(laterLists, c.laterDepth, true);
            }
            else
            {
                laterFrieze = &addBuiltFrieze(laterLists, c.laterDepth, true);
                earlierFrieze = &addBuiltFrieze(earlierLists, 0.0f, true);
            }
            PolyLine* earlier = polylineAt(*earlierFrieze, 0);
            PolyLine* later = polylineAt(*laterFrieze, 0);
            ASSERT_NE(earlier, nullptr);
            ASSERT_NE(later, nullptr);
            EXPECT_EQ(later->getPrevious(), c.joined ? earlier : nullptr);
            EXPECT_EQ(earlier->getNext(), c.joined ? later : nullptr);
            EXPECT_EQ(earlier->getPrevious(), nullptr);
            EXPECT_EQ(later->getNext(), nullptr);
            EXPECT_EQ(later->getPosAt(0), c.joined ? Vec2d(10, 0) : c.laterStart);
            EXPECT_EQ(earlier->getPosAt(1), Vec2d(10, 0)) << "the earlier end never moves";
            // Connecting again changes nothing.
            laterFrieze->connectCollisionPolylines();
            earlierFrieze->connectCollisionPolylines();
            EXPECT_EQ(later->getPrevious(), c.joined ? earlier : nullptr);
        }
    }

    TEST_F(FrisePhysicsTest, LoopingPolylinesAreNeverJoined)
    {
        struct Case
        {
            const char* what;
            PointList ground;
            PointList open;
            bool joined;
        };
        const PointList square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        const Case cases[] = {
            {"a start by the loop's last point", square, {{-0.05f, 0}, {-10, -5}}, false},
            {"an end by the loop's first point", square, {{-10, -5}, {0, -0.05f}}, false},
            {"the same corner of an open outline joins", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{-0.05f, 10}, {-10, 15}},
             true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_friezes.clear();
            Frise& groundFrieze = addBuiltFrieze({c.ground}, 0.0f, true);
            Frise& openFrieze = addBuiltFrieze({c.open}, 0.0f, true);
            groundFrieze.connectCollisionPolylines();
            PolyLine* ground = polylineAt(groundFrieze, 0);
            PolyLine* open = polylineAt(openFrieze, 0);
            const bool linked = ground->getPrevious() != nullptr || ground->getNext() != nullptr ||
                                open->getPrevious() != nullptr || open->getNext() != nullptr;
            EXPECT_EQ(linked, c.joined);
            EXPECT_EQ(ground->isLooping(), !c.joined);
            if (!c.joined)
            {
                EXPECT_EQ(pointsOf(*open), c.open);
            }
        }
    }

    TEST_F(FrisePhysicsTest, TheSceneLoadPassJoinsThroughStoredPreviousIndices)
    {
        struct Case
        {
            const char* what;
            int32_t previousId; // the later polyline's stored index into the open polylines
            Vec2d laterStart;
            bool joined;
        };
        // Open polylines in order: 0 the earlier, 1 a looping one is skipped, so 1 is the later.
        const Case cases[] = {
            {"names the earlier one, ends 0.05 apart", 0, {10.05f, 0}, true},
            {"ends exactly 0.1 apart", 0, {10, 0.1f}, true},
            {"ends 0.2 apart", 0, {10.2f, 0}, false},
            {"no stored index", -1, {10, 0}, false},
            {"an index past the open polylines", 2, {10, 0}, false},
            {"a far index", 1000, {10, 0}, false},
            {"its own index", 1, {10, 0}, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_friezes.clear();
            Frise& first = addBuiltFrieze({{{0, 0}, {10, 0}}, {{0, 20}, {5, 20}, {5, 25}, {0, 20}}});
            Frise& second = addBuiltFrieze({{c.laterStart, {20, 0}}});
            PolyLine* earlier = polylineAt(first, 0);
            PolyLine* later = polylineAt(second, 0);
            later->getConnection().setPreviousId(c.previousId);

            vector<Frise*> friezes;
            friezes.push_back(&first);
            friezes.push_back(&second);
            SafeArray<PolyLine*, 8, MemoryId::ID_SAFE_ARRAY> open;
            Frise::collectOpenPolylines(friezes, open);
            ASSERT_EQ(open.size(), 2u);
            EXPECT_EQ(open[0], earlier);
            EXPECT_EQ(open[1], later);

            Frise::connectPolylines(friezes);
            EXPECT_EQ(later->getPrevious(), c.joined ? earlier : nullptr);
            EXPECT_EQ(earlier->getNext(), c.joined ? later : nullptr);
            EXPECT_EQ(later->getNext(), nullptr);
            EXPECT_EQ(later->getPosAt(0), c.laterStart) << "this pass moves no point";
        }
    }
}
