#include "physics/PhysWorld.h"

#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "physics/PhysBody.h"
#include "physics/PhysBodyInitInfo.h"
#include "physics/PhysIsland.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapeMovingPolyline.h"
#include "physics/PhysShapePolyline.h"
#include "physics/PolyLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace TYG::test::phys_world_test
{
    namespace
    {
        PhysBodyInitInfo bodyInfo(uint32_t group, const ObjectRef& owner = ObjectRef())
        {
            PhysBodyInitInfo info;
            info.m_static = true;
            info.m_angle = 0.0f;
            info.m_weight = 1.0f;
            info.m_userData = owner;
            info.m_collisionGroup = group;
            return info;
        }

        std::vector<const PhysCollidable*> collidingBodies(const PhysWorld& world, float z)
        {
            std::vector<const PhysCollidable*> out;
            const PhysIsland* island = world.findIsland(z);
            for (const PhysCollidable* c = island != nullptr ? island->getFirstCollidingBody() : nullptr; c != nullptr;
                 c = c->getNextCollideable())
                out.push_back(c);
            return out;
        }

        class PhysWorldTest : public ::testing::Test
        {
        protected:
            PolyLine* makePolyline(std::initializer_list<Vec2d> points)
            {
                m_polylines.push_back(std::make_unique<PolyLine>());
                PolyLine* poly = m_polylines.back().get();
                for (const Vec2d& p : points)
                    poly->addPoint(p);
                poly->forceRecomputeData();
                m_shapes.push_back(std::make_unique<PhysShapePolyline>(poly));
                return poly;
            }

            /// A body of group 2 for the polyline made last, inserted at z.
            PhysBody* insertLast(PhysWorld& world, float z, uint32_t group = 2)
            {
                PhysBody* body = world.allocBody(m_shapes.back().get(), bodyInfo(group, m_polylines.back()->getRef()), String8());
                world.insertBody(body, z);
                return body;
            }

            std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
            std::vector<std::unique_ptr<PolyLine>> m_polylines;
            std::vector<std::unique_ptr<PhysShapePolyline>> m_shapes;
        };
    }

    TEST_F(PhysWorldTest, PoolsGrowByThreeHundredAndGiveBackAFullyFreeExtraPool)
    {
        PhysWorld world;
        std::vector<PhysBody*> bodies;
        for (uint32_t i = 0; i < PhysWorld::kBodyPoolSize; ++i)
            bodies.push_back(world.allocBody(nullptr, bodyInfo(2), String8()));
        EXPECT_EQ(world.getBodyPoolCount(), 1u);
        PhysBody* extra = world.allocBody(nullptr, bodyInfo(2), String8());
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(world.getBodyPoolCount(), 2u) << "the 301st body opens pool 1";
        EXPECT_EQ(extra->getPoolId(), 1);
        EXPECT_FALSE(extra->isFree());

        world.deallocBody(extra);
        EXPECT_EQ(world.getBodyPoolCount(), 1u) << "pool 1 is given back once fully free";

        // Freed bodies are taken again before a new pool is made; a double release and null
        // leave the free list whole.
        world.deallocBody(bodies[7]);
        world.deallocBody(bodies[7]);
        world.deallocBody(nullptr);
        EXPECT_EQ(world.allocBody(nullptr, bodyInfo(2), String8()), bodies[7]);
        EXPECT_EQ(world.getBodyPoolCount(), 1u);

        for (PhysBody* body : bodies)
            world.deallocBody(body);
        EXPECT_EQ(world.getBodyPoolCount(), 1u) << "pool 0 stays";
        std::vector<PhysBody*> again;
        for (uint32_t i = 0; i < PhysWorld::kBodyPoolSize; ++i)
            again.push_back(world.allocBody(nullptr, bodyInfo(2), String8()));
        EXPECT_EQ(world.getBodyPoolCount(), 1u) << "all 300 came back to pool 0";
    }

    TEST_F(PhysWorldTest, BodiesGoIntoTheIslandOfTheirRoundedDepthAndLeaveIt)
    {
        PhysWorld world;
        makePolyline({{0, 0}, {1, 0}});
        PhysBody* a = insertLast(world, 0.4f);
        PhysBody* b = insertLast(world, -0.4f);
        PhysBody* c = insertLast(world, 0.5f);
        PhysBody* ghost = insertLast(world, 0.0f, 1);

        EXPECT_EQ(a->getIsland(), b->getIsland()) << "0.4 and -0.4 round to 0";
        EXPECT_NE(a->getIsland(), c->getIsland()) << "0.5 rounds to 1";
        EXPECT_EQ(ghost->getIsland(), a->getIsland());
        EXPECT_TRUE(ghost->isInserted());
        EXPECT_EQ(collidingBodies(world, 0.0f), (std::vector<const PhysCollidable*>{a, b})) << "group 1 is in no list";
        EXPECT_EQ(collidingBodies(world, 1.0f), (std::vector<const PhysCollidable*>{c}));

        world.removeBody(ghost);
        world.removeBody(a);
        EXPECT_FALSE(a->isInserted());
        EXPECT_EQ(a->getIsland(), nullptr);
        EXPECT_EQ(collidingBodies(world, 0.0f), (std::vector<const PhysCollidable*>{b}));

        // Released while still in the world: it leaves the island before it joins the free list.
        world.deallocBody(b);
        EXPECT_TRUE(collidingBodies(world, 0.0f).empty());
        EXPECT_FALSE(b->isInserted());
        // Inserting twice keeps one entry.
        world.insertBody(c, 1.0f);
        EXPECT_EQ(collidingBodies(world, 1.0f), (std::vector<const PhysCollidable*>{c}));
    }

    TEST_F(PhysWorldTest, CircleQueriesSeeTheEdgesOfThePolylineBodiesAtTheirDepth)
    {
        PhysWorld world;
        PolyLine* floor = makePolyline({{0, 0}, {10, 0}, {10, 10}});
        insertLast(world, 0.0f, 2);
        PolyLine* far = makePolyline({{20, -5}, {20, 5}});
        insertLast(world, 0.0f, 4);
        makePolyline({{0, 0}, {10, 0}});
        insertLast(world, 3.0f, 2);
        PhysShapeCircle circle(0.5f);
        PhysShapePolyline notACircle(floor);

        struct Case
        {
            const char* what;
            Vec2d from, to;
            PhysShape* shape;
            uint32_t filter;
            float z;
            std::vector<std::pair<const PolyLine*, int32_t>> hits; // nearest first
        };
        const Case cases[] = {
            {"resting on edge 0", {5, 0.3f}, {5, 0.3f}, &circle, 2, 0.0f, {{floor, 0}}},
            {"the corner touches both edges", {10, 0}, {10, 0}, &circle, 2, 0.2f, {{floor, 0}, {floor, 1}}},
            {"other depth", {5, 0.3f}, {5, 0.3f}, &circle, 2, 3.0f, {{nullptr, 0}}},
            {"no island there", {5, 0.3f}, {5, 0.3f}, &circle, 2, 7.0f, {}},
            {"filtered out", {5, 0.3f}, {5, 0.3f}, &circle, 4, 0.0f, {}},
            {"swept: the nearer edge first", {30, 1}, {5, 1}, &circle, 6, 0.0f, {{far, 0}, {floor, 1}}},
            {"missing", {5, 3}, {5, 3}, &circle, 2, 0.0f, {}},
            {"only circles sweep", {5, 0}, {5, 0}, &notACircle, 2, 0.0f, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            FixedArray<SCollidableContact, 31> contacts;
            const bool any = world.queryBodyContacts(c.from, c.to, c.shape, c.filter, contacts, 0.0f, c.z);
            EXPECT_EQ(any, !c.hits.empty());
            ASSERT_EQ(contacts.size(), c.hits.size());
            for (uint32_t i = 0; i < contacts.size(); ++i)
            {
                if (c.hits[i].first != nullptr)
                {
                    EXPECT_EQ(contacts[i].collidable.getValue(), c.hits[i].first->getRef().getValue());
                    EXPECT_EQ(contacts[i].collidableOwner.getValue(), c.hits[i].first->getRef().getValue());
                }
                EXPECT_EQ(contacts[i].edgeIndex, c.hits[i].second);
                if (i > 0)
                {
                    EXPECT_LE(contacts[i - 1].t, contacts[i].t);
                }
            }
        }
    }

    TEST_F(PhysWorldTest, QueriesKeepAtMostThirtyOneContacts)
    {
        PhysWorld world;
        // 40 short edges all within the circle.
        std::unique_ptr<PolyLine> comb = std::make_unique<PolyLine>();
        for (uint32_t i = 0; i <= 40; ++i)
            comb->addPoint(Vec2d(0.01f * static_cast<float>(i), (i % 2) != 0 ? 0.01f : 0.0f));
        comb->forceRecomputeData();
        PhysShapePolyline shape(comb.get());
        PhysBody* body = world.allocBody(&shape, bodyInfo(2, comb->getRef()), String8());
        world.insertBody(body, 0.0f);
        PhysShapeCircle circle(1.0f);
        FixedArray<SCollidableContact, 31> contacts;
        EXPECT_TRUE(world.queryBodyContacts({0.2f, 0}, {0.2f, 0}, &circle, 2, contacts, 0.0f, 0.0f));
        EXPECT_EQ(contacts.size(), 31u);
        world.deallocBody(body);
    }

    TEST_F(PhysWorldTest, MovingPolylineShapeTracksChangesSinceItsLastSync)
    {
        PolyLine* ground = makePolyline({{0, 0}, {10, 0}});
        PhysShapeMovingPolyline shape(ground);
        EXPECT_EQ(shape.getPolyline(), ground);
        EXPECT_TRUE(shape.isValid());
        EXPECT_FALSE(shape.hasMoved());
        ASSERT_EQ(shape.getPreviousPolyline()->getPosCount(), 2u);

        struct Step
        {
            const char* what;
            void (*change)(PolyLine&, PhysShapeMovingPolyline&);
            bool moved;
        };
        const Step steps[] = {
            {"unchanged", [](PolyLine&, PhysShapeMovingPolyline& s) { s.checkMoved(); }, false},
            {"a point moved", [](PolyLine& p, PhysShapeMovingPolyline& s) { p.setPosAt({0, 1}, 0); s.checkMoved(); }, true},
            {"synced", [](PolyLine&, PhysShapeMovingPolyline& s) { s.syncPreviousPolyline(); s.checkMoved(); }, false},
            {"a point added, the others equal",
             [](PolyLine& p, PhysShapeMovingPolyline& s) { p.addPoint({20, 0}); s.checkMoved(); }, true},
            {"synced again", [](PolyLine&, PhysShapeMovingPolyline& s) { s.syncPreviousPolyline(); }, false},
            {"set by its owner", [](PolyLine&, PhysShapeMovingPolyline& s) { s.setMoved(); }, true},
        };
        for (const Step& step : steps)
        {
            step.change(*ground, shape);
            EXPECT_EQ(shape.hasMoved(), step.moved) << step.what;
        }
        EXPECT_EQ(shape.getPreviousPolyline()->getPosCount(), 3u);
        EXPECT_EQ(shape.getPreviousPolyline()->getPosAt(0), Vec2d(0, 1));
    }
}
