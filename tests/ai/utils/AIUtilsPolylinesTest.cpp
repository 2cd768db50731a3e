#include "ai/utils/AIUtilsPolylines.h"

#include "core/math/Vec3d.h"
#include "input/TouchData.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapePolyline.h"
#include "physics/SCollidableContact.h"
#include "physics/GameMaterial_Template.h"
#include "world/Actor.h"
#include "world/DepthRange.h"
#include "AIUtilsTestWorld.h"

#include <gtest/gtest.h>

namespace TYG::test::ai_utils_polylines_test
{
    namespace
    {
        constexpr float kEps = 1e-4f;
        constexpr uint32_t kNone = 0xFFFFFFFFu;

        class AIUtilsPolylinesTest : public AIUtilsTestWorld
        {
        };

        void expectVec3(const Vec3d& actual, const Vec3d& expected)
        {
            EXPECT_NEAR(actual.x(), expected.x(), kEps);
            EXPECT_NEAR(actual.y(), expected.y(), kEps);
            EXPECT_NEAR(actual.z(), expected.z(), kEps);
        }

        void expectVec(const Vec2d& actual, const Vec2d& expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), kEps) << what;
            EXPECT_NEAR(actual.y(), expected.y(), kEps) << what;
        }

        /// The edge from a to b, as a point list computes it.
        PolyLineEdge edgeOf(const Vec2d& a, const Vec2d& b)
        {
            PolyPointList points;
            points.addPoint(a);
            points.addPoint(b);
            points.recompute();
            return points.getEdgeAt(0);
        }
    }

    // A floor facing up, a second floor above it, a wall facing left, a floor on another depth
    // and a floor only collision group 2 sees.
    TEST_F(AIUtilsPolylinesTest, RayCastFindsTheNearestFacingEdge)
    {
        PolyLine* floor = addBody({{0, 0}, {10, 0}});
        PolyLine* upper = addBody({{20, 2}, {30, 2}});
        PolyLine* wall = addBody({{5, -10}, {5, -1}});
        PolyLine* deep = addBody({{40, 0}, {50, 0}}, false, 1.0f);
        PolyLine* filtered = addBody({{60, 0}, {70, 0}}, false, 0.0f, 2);
        (void)deep;
        PolyLine* lower = addBody({{20, 0}, {30, 0}});
        (void)lower;

        struct Case
        {
            const char* what;
            Vec2d start;
            Vec2d ray;
            float z;
            uint32_t filter;
            PolyLine* poly; // null: no hit
            Vec2d pos;
            float distance;
            Vec2d normal;
        };
        const Case cases[] = {
            {"straight down onto the floor", {2, 5}, {0, -10}, 0, 1, floor, {2, 0}, 5, {0, 1}},
            {"slanted down", {0, 4}, {4, -8}, 0, 1, floor, {2, 0}, 4.4721360f, {0, 1}},
            {"from below: edge faces along the ray", {2, -0.5f}, {0, 10}, 0, 1, nullptr, {}, 0, {}},
            {"parallel, along the floor", {-5, 0}, {25, 0}, 0, 1, nullptr, {}, 0, {}},
            {"end point of the floor", {10, 5}, {0, -10}, 0, 1, floor, {10, 0}, 5, {0, 1}},
            {"start point of the floor", {0, 1}, {0, -1}, 0, 1, floor, {0, 0}, 1, {0, 1}},
            {"just past the end", {10.01f, 5}, {0, -10}, 0, 1, nullptr, {}, 0, {}},
            {"ray too short", {2, 5}, {0, -4.9f}, 0, 1, nullptr, {}, 0, {}},
            {"nearest of two floors", {25, 5}, {0, -10}, 0, 1, upper, {25, 2}, 3, {0, 1}},
            {"wall facing left", {0, -5}, {10, 0}, 0, 1, wall, {5, -5}, 5, {-1, 0}},
            {"wall seen from behind", {10, -5}, {-10, 0}, 0, 1, nullptr, {}, 0, {}},
            {"other depth: its own island", {45, 5}, {0, -10}, 0, 1, nullptr, {}, 0, {}},
            {"depth 1 sees its floor", {45, 5}, {0, -10}, 1.2f, 1, deep, {45, 0}, 5, {0, 1}},
            {"collision group not in the filter", {65, 5}, {0, -10}, 0, 8, nullptr, {}, 0, {}},
            {"collision group in the filter", {65, 5}, {0, -10}, 0, 0x402, filtered, {65, 0}, 5, {0, 1}},
        };
        for (const Case& c : cases)
        {
            AIUtils::SRayCastContactInfo info;
            const bool hit = AIUtils::rayCast(info, 0xFFFFFFFFu, 0, c.filter, c.start, c.ray, c.z);
            EXPECT_EQ(hit, c.poly != nullptr) << c.what;
            EXPECT_EQ(info.isValid(), hit) << c.what;
            if (!hit || c.poly == nullptr)
                continue;
            EXPECT_EQ(info.getCollisionPoly(), c.poly) << c.what;
            EXPECT_EQ(info.getCollisionEdge(), &c.poly->getEdgeAt(0)) << c.what;
            EXPECT_EQ(info.getCollisionEdgeIndex(), 0u) << c.what;
            EXPECT_EQ(info.getCollisionRef(), c.poly->getRef()) << c.what;
            EXPECT_EQ(info.getCollisionUserData(), c.poly->getRef()) << c.what;
            expectVec(info.getCollisionPos(), c.pos, c.what);
            expectVec(info.getCollisionNormal(), c.normal, c.what);
            EXPECT_NEAR(info.getCollisionDistance(), c.distance, kEps) << c.what;
        }
    }

    TEST_F(AIUtilsPolylinesTest, RayCastKeepsTheFirstOfEqualFractionsAndForgetsOnlyValidityOnAMiss)
    {
        PolyLine* first = addBody({{0, 0}, {10, 0}});
        addBody({{-5, 0}, {5, 0}});
        // A counter-clockwise loop faces inwards.
        PolyLine* box = addBody({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, true);

        AIUtils::SRayCastContactInfo info;
        ASSERT_TRUE(AIUtils::rayCast(info, 0xFFFFFFFFu, 0, 2, {2, 3}, {0, -6}, 0));
        EXPECT_EQ(info.getCollisionPoly(), first);

        // Down through the box: the nearer top faces away, the inside of the bottom is hit.
        ASSERT_TRUE(AIUtils::rayCast(info, 0xFFFFFFFFu, 0, 2, {25, 20}, {0, -30}, 0));
        EXPECT_EQ(info.getCollisionPoly(), box);
        EXPECT_EQ(info.getCollisionEdgeIndex(), 0u);
        expectVec(info.getCollisionPos(), {25, 0}, "bottom of the box");

        EXPECT_FALSE(AIUtils::rayCast(info, 0xFFFFFFFFu, 0, 2, {100, 20}, {0, -30}, 0));
        EXPECT_FALSE(info.isValid());
        expectVec(info.getCollisionPos(), {25, 0}, "left from the previous hit");
    }

    TEST_F(AIUtilsPolylinesTest, RayCastMaterialMasks)
    {
        GameMaterial_Template stone;
        stone.setFilter(0x1);
        stone.setFriction(0.25f);
        PolyLine* bare = addBody({{0, 0}, {10, 0}});
        PolyLine* paved = addBody({{20, 0}, {30, 0}});
        giveMaterial(paved, stone, "world/materials/stone.gmt");

        struct Case
        {
            const char* what;
            float x;
            uint32_t include;
            uint32_t exclude;
            bool hit;
        };
        const Case cases[] = {
            {"no filtering, no material", 5, 0xFFFFFFFFu, 0, true},
            {"any other mask rejects a bare edge", 5, 0xFFFFFFFFu, 4, false},
            {"include matches", 25, 0x3, 0, true},
            {"include misses", 25, 0x2, 0, false},
            {"exclude matches", 25, 0xFFFFFFFFu, 0x1, false},
        };
        for (const Case& c : cases)
        {
            AIUtils::SRayCastContactInfo info;
            EXPECT_EQ(AIUtils::rayCast(info, c.include, c.exclude, 2, {c.x, 1}, {0, -2}, 0), c.hit) << c.what;
        }
        AIUtils::SRayCastContactInfo info;
        ASSERT_TRUE(AIUtils::rayCast(info, 0x1, 0, 2, {25, 1}, {0, -2}, 0));
        EXPECT_EQ(info.getCollisionGmat(), &stone);
        EXPECT_FLOAT_EQ(AIUtils::getEdgeFriction(paved->getEdgeAt(0)), 0.25f);
        EXPECT_FLOAT_EQ(AIUtils::getEdgeFriction(bare->getEdgeAt(0)), 1.0f);
    }

    TEST_F(AIUtilsPolylinesTest, EdgeLookupsByReference)
    {
        PolyLine* open = makePolyline({{0, 0}, {1, 0}, {2, 0}});
        ObjectRef dead;
        {
            PolyLine gone;
            dead = gone.getRef();
        }

        PolyLine* poly = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLineEdge(open->getRef(), 1, poly, edge);
        EXPECT_EQ(poly, open);
        EXPECT_EQ(edge, &open->getEdgeAt(1));
        // getPolyLineEdge tests the vector count, getEdgeFromRef the point count.
        AIUtils::getPolyLineEdge(open->getRef(), 2, poly, edge);
        EXPECT_EQ(poly, open);
        EXPECT_EQ(edge, nullptr);
        EXPECT_EQ(AIUtils::getEdgeFromRef(open->getRef(), 2), &open->getEdgeAt(2));
        EXPECT_FLOAT_EQ(open->getEdgeAt(2).getLength(), 0.0f);
        EXPECT_EQ(AIUtils::getEdgeFromRef(open->getRef(), 3), nullptr);
        EXPECT_EQ(AIUtils::getEdgeFromRef(open->getRef(), -1), nullptr);
        AIUtils::getPolyLineEdge(open->getRef(), kNone, poly, edge);
        EXPECT_EQ(edge, nullptr);
        AIUtils::getPolyLineEdge(dead, 0, poly, edge);
        EXPECT_EQ(poly, nullptr);
        EXPECT_EQ(edge, nullptr);
        EXPECT_EQ(AIUtils::getEdgeFromRef(dead, 0), nullptr);

        Actor owner;
        open->setOwnerActor(owner.getRef());
        EXPECT_EQ(AIUtils::getActorFromRefOrPolylineOwner(open->getRef()), &owner);
        EXPECT_EQ(AIUtils::getActorFromRefOrPolylineOwner(owner.getRef()), &owner);
        EXPECT_EQ(AIUtils::getActorFromRefOrPolylineOwner(dead), nullptr);
    }

    TEST_F(AIUtilsPolylinesTest, AdjacentEdgesAcrossLoopsAndConnections)
    {
        PolyLine* loop = makePolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
        PolyLine* first = makePolyline({{0, 0}, {1, 0}, {2, 0}});
        PolyLine* second = makePolyline({{2, 0}, {3, 0}});
        PolyLine* lone = makePolyline({{5, 0}, {6, 0}});
        PolyLine* single = makePolyline({{9, 9}});
        second->getConnection().link(first);
        lone->getConnection().link(single); // a previous polyline without vectors

        struct Case
        {
            const char* what;
            PolyLine* poly;
            uint32_t index;
            bool forward;
            PolyLine* expectedPoly;
            uint32_t expectedIndex;
        };
        const Case cases[] = {
            {"forward inside", loop, 1, true, loop, 2},
            {"forward from the last edge of a loop", loop, 3, true, loop, 0},
            {"backward from edge 0 of a loop", loop, 0, false, loop, 3},
            {"forward into the next polyline", first, 1, true, second, 0},
            {"backward into the previous polyline's last edge", second, 0, false, first, 1},
            {"forward off an open end", second, 0, true, nullptr, kNone},
            {"backward to a previous without vectors", lone, 0, false, nullptr, kNone},
            {"backward from edge 0 of an open polyline", first, 0, false, nullptr, kNone},
            {"no polyline", nullptr, 0, true, nullptr, kNone},
        };
        for (const Case& c : cases)
        {
            PolyLine* poly = loop;
            uint32_t index = 7;
            AIUtils::getAdjacentEdge(c.poly, c.index, c.forward, poly, index);
            EXPECT_EQ(poly, c.expectedPoly) << c.what;
            EXPECT_EQ(index, c.expectedIndex) << c.what;
        }

        struct Consecutive
        {
            const char* what;
            PolyLine* poly;
            int32_t index;
            PolyLine* other;
            int32_t otherIndex;
            bool expected;
        };
        const Consecutive pairs[] = {
            {"next on the same polyline", first, 0, first, 1, true},
            {"previous on the same polyline", first, 1, first, 0, true},
            {"same edge", first, 1, first, 1, false},
            {"loop wraps from 0", loop, 0, loop, 3, true},
            {"loop wraps to 0", loop, 3, loop, 0, true},
            {"open does not wrap", first, 0, first, 1 + 1, false},
            {"into the next polyline", first, 1, second, 0, true},
            {"into the next polyline, not its edge 0", first, 1, second, 1, false},
            {"from the previous polyline", second, 0, first, 1, true},
            {"unrelated polyline", first, 1, lone, 0, false},
            {"-1 and 0", first, -1, first, 0, true},
        };
        for (const Consecutive& c : pairs)
            EXPECT_EQ(AIUtils::areEdgesConsecutive(c.poly, c.index, c.other->getRef(), c.otherIndex), c.expected)
                << c.what;
    }

    TEST_F(AIUtilsPolylinesTest, WalkableDistance)
    {
        const Vec2d down(0, -1);
        // Flat, then gently down, then a cliff.
        PolyLine* ground = makePolyline({{0, 0}, {10, 0}, {20, -1}, {20, -11}});
        const float gentle = Vec2d(10, -1).norm();
        // A square walked counter-clockwise: every turn is up or back, none falls away.
        PolyLine* square = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);

        struct Case
        {
            const char* what;
            PolyLine* poly;
            Vec2d pos;
            bool left;
            float minEdgeLength;
            float maxDistance;
            float expected;
        };
        const Case cases[] = {
            {"stops at the cliff", ground, {2, 0}, false, 0, 0, 8 + gentle},
            {"a short cliff is walked over", ground, {2, 0}, false, 11, 0, 8 + gentle + 10},
            {"cap already reached", ground, {2, 0}, false, 0, 5, 8},
            {"cap passed by the last edge", ground, {2, 0}, false, 0, 9, 8 + gentle},
            {"walking left to an open end", ground, {2, 0}, true, 0, 0, 2},
            {"position before the edge is clamped", ground, {-3, 0}, false, 0, 0, 10 + gentle},
            {"one full turn of a loop", square, {5, 0}, false, 100, 0, 35},
            {"a loop's top falls away when long", square, {5, 0}, false, 1, 0, 15},
        };
        for (const Case& c : cases)
            EXPECT_NEAR(AIUtils::getWalkableDistance(c.pos, down, c.poly, 0, c.left, c.minEdgeLength, c.maxDistance),
                        c.expected, kEps)
                << c.what;
        EXPECT_FLOAT_EQ(AIUtils::getWalkableDistance({0, 0}, down, ground, 3, false, 0, 0), 0.0f);
        EXPECT_FLOAT_EQ(AIUtils::getWalkableDistance({0, 0}, down, nullptr, 0, false, 0, 0), 0.0f);
    }

    TEST(AIUtilsOrientation, OrientationsSectorsAndAngles)
    {
        const Vec2d down(0, -1);
        struct Case
        {
            const char* what;
            Vec2d dir;
            Vec2d gravity;
            uint32_t orientation;
            uint32_t sector;
        };
        const float c = 0.70710678f;
        const Case cases[] = {
            {"flat", {1, 0}, down, 1, 1},
            {"45 degrees up", {c, c}, down, 1, 1},
            {"60 degrees up", {0.5f, 0.8660254f}, down, 1, 1},
            {"70 degrees up", {0.34202015f, 0.93969262f}, down, 2, 2},
            {"straight up", {0, 1}, down, 2, 2},
            {"straight down", {0, -1}, down, 2, 2},
            {"backwards", {-1, 0}, down, 4, 3},
            {"backwards and up", {-c, c}, down, 4, 3},
            {"ground under sideways gravity", {0, 1}, {1, 0}, 1, 2},
            {"rounded past unit length", {1.0000001f, 0}, down, 1, 1},
        };
        for (const Case& k : cases)
        {
            EXPECT_EQ(AIUtils::getEdgeOrientation(k.dir, k.gravity), k.orientation) << k.what;
            EXPECT_EQ(AIUtils::getDirSector(k.dir), k.sector) << k.what;
        }
        const PolyLineEdge wall = edgeOf({0, 0}, {0, 5});
        EXPECT_EQ(AIUtils::getEdgeSector(wall), 2u);

        // The shortest turn, across the -pi/pi seam.
        EXPECT_TRUE(AIUtils::isDirAngleClose({-0.99995f, 0.0099998f}, {-0.99995f, -0.0099998f}, 0.05f));
        EXPECT_FALSE(AIUtils::isDirAngleClose({1, 0}, {0, 1}, 1.5f));
        EXPECT_TRUE(AIUtils::isDirAngleClose({1, 0}, {0, 1}, 1.5708f));
        EXPECT_TRUE(AIUtils::isEdgeAngleClose(edgeOf({0, 0}, {1, 0}), edgeOf({5, 5}, {7, 5.1f}), 0.06f));
        EXPECT_FALSE(AIUtils::isEdgeAngleClose(edgeOf({0, 0}, {1, 0}), wall, 1.0f));
    }

    TEST_F(AIUtilsPolylinesTest, ProjectionAlongADirection)
    {
        PolyLine* floor = makePolyline({{0, 0}, {10, 0}, {20, 0}});
        PolyLine* box = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);

        uint32_t edge = kNone;
        float ratio = -1;
        bool found = true;
        int32_t closest = -1;
        float closestRatio = -1;
        bool inside = true;
        // Above the floor looking down: the forward half-line is tried once the backward one misses.
        AIUtils::projectOnPolylineAlongDir(floor, Vec3d(13, 5, 0), {0, -1}, 100, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_TRUE(found);
        EXPECT_FALSE(inside);
        EXPECT_EQ(edge, 1u);
        EXPECT_NEAR(ratio, 0.3f, kEps);
        EXPECT_EQ(closest, 1);
        EXPECT_NEAR(closestRatio, 0.3f, kEps);

        // Too far: the hit is still written, but not found.
        AIUtils::projectOnPolylineAlongDir(floor, Vec3d(3, 5, 0), {0, -1}, 24.9f, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_FALSE(found);
        EXPECT_EQ(edge, 0u);
        EXPECT_NEAR(ratio, 0.3f, kEps);

        // Inside a closed polyline only the backward half-line counts: the top faces away from dir.
        AIUtils::projectOnPolylineAlongDir(box, Vec3d(5, 4, 0), {0, -1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_TRUE(inside);
        EXPECT_FALSE(found);
        EXPECT_EQ(closest, 0);
        // Looking up from inside: the top lies ahead, and only the half-line behind counts.
        AIUtils::projectOnPolylineAlongDir(box, Vec3d(5, 4, 0), {0, 1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_FALSE(found);
        AIUtils::projectOnPolylineAlongDir(nullptr, Vec3d(5, 4, 0), {0, 1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_FALSE(found);
    }

    TEST_F(AIUtilsPolylinesTest, ProjectionIgnoresHitsUnderAnotherSwimRegion)
    {
        PolyLine* floor = makePolyline({{0, 0}, {20, 0}});
        PolyLine* water = makePolyline({{0, -1}, {6, -1}, {6, 5}, {0, 5}}, true);
        m_regions.addRegion(water->getRef(), StringID("SWIM"), DepthRange(0.0f));

        uint32_t edge = kNone;
        float ratio = 0;
        bool found = false;
        int32_t closest = -1;
        float closestRatio = 0;
        bool inside = false;
        AIUtils::projectOnPolylineAlongDir(floor, Vec3d(3, 8, 0), {0, -1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_FALSE(found);
        AIUtils::projectOnPolylineAlongDir(floor, Vec3d(13, 8, 0), {0, -1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_TRUE(found);
        // Another depth has no regions.
        AIUtils::projectOnPolylineAlongDir(floor, Vec3d(3, 8, 2), {0, -1}, 1000, edge, ratio, found, closest,
                                           closestRatio, inside);
        EXPECT_TRUE(found);
    }

    TEST_F(AIUtilsPolylinesTest, RegionsAndFeet)
    {
        PolyLine* water = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
        PolyLine* wind = makePolyline({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true);
        PolyLine* deepWater = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
        const StringID swim("SWIM");
        const StringID windId("WIND");
        m_regions.addRegion(wind->getRef(), windId, DepthRange(0.0f));
        m_regions.addRegion(water->getRef(), swim, DepthRange(0.0f));
        m_regions.addRegion(deepWater->getRef(), swim, DepthRange(3.0f));

        EXPECT_EQ(AIUtils::findRegionPolyline(DepthRange(0.2f), swim, {7, 7}), water);
        EXPECT_EQ(AIUtils::findRegionPolyline(DepthRange(0.0f), swim, {12, 7}), nullptr);
        EXPECT_EQ(AIUtils::findRegionPolyline(DepthRange(0.0f), windId, {12, 7}), wind);
        EXPECT_EQ(AIUtils::findRegionPolyline(DepthRange(2.9f), swim, {1, 1}), deepWater);
        EXPECT_EQ(AIUtils::findRegionPolyline(DepthRange(7.0f), swim, {1, 1}), nullptr);

        FixedArray<AIUtils::PolylineRegionData, 10> found;
        AIUtils::getPolylineRegions(DepthRange(0.0f), {7, 7}, found);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].regionId, windId);
        EXPECT_EQ(found[0].polyline, wind);
        EXPECT_EQ(found[1].regionId, swim);
        EXPECT_EQ(found[1].polyline, water);
        found.clear();
        AIUtils::getPolylineRegions(DepthRange(9.0f), {7, 7}, found);
        EXPECT_TRUE(found.empty());

        // An actor standing upright and one turned a quarter counter-clockwise.
        Actor actor;
        actor.setRadius(2.0f);
        actor.setPos(Vec3d(20, 20, 0));
        expectVec(AIUtils::getActorFeetPos(&actor), {20, 18}, "upright feet");
        actor.setAngle(1.5707964f);
        expectVec(AIUtils::getActorFeetPos(&actor), {22, 20}, "turned feet");
        actor.setAngle(0.0f);

        Vec3d centre;
        AIUtils::getCenterFromFeetPos(Vec3d(30, 30, 0.5f), centre, &actor, true);
        expectVec3(centre, Vec3d(30, 32, 0.5f));
        // Feet in the water are the centre of a swimmer.
        AIUtils::getCenterFromFeetPos(Vec3d(3, 3, 0), centre, &actor, true);
        expectVec3(centre, Vec3d(3, 3, 0));
        AIUtils::getCenterFromFeetPos(Vec3d(3, 3, 0), centre, &actor, false);
        expectVec3(centre, Vec3d(3, 5, 0));
        AIUtils::getCenterFromFeetPos(Vec3d(3, 3, 0), centre, nullptr, false);
        expectVec3(centre, Vec3d(3, 3, 0));
    }

    TEST_F(AIUtilsPolylinesTest, PointInsideAClosedOutline)
    {
        // An L shape: the notch is outside although inside the box. The points keep off the
        // box's diagonals, where two sides are nearest and no ray is cast.
        PolyLine* l = makePolyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, true);
        struct Case
        {
            Vec2d point;
            bool inside;
        };
        const Case cases[] = {{{2, 2}, true}, {{8, 3}, true}, {{2, 7}, true}, {{8, 8}, false}, {{-1, 2}, false},
                              {{11, 2}, false}};
        for (const Case& c : cases)
            EXPECT_EQ(l->isPointInside(c.point), c.inside) << c.point.x() << "," << c.point.y();
    }

    // A unit circle at (10, 0) touched by a circle of radius 0.5: on within 1.5 of its centre.
    TEST_F(AIUtilsPolylinesTest, TouchOnShapeUsesScreenOrWorldPoints)
    {
        PhysShapeCircle shape(1.0f);
        const Vec2d shapePos(10.0f, 0.0f);
        const Vec2d far(100.0f, 100.0f);

        struct Case
        {
            const char* what;
            Vec2d screenPrev;
            Vec2d screenCur;
            Vec2d worldPrev;
            Vec2d worldCur;
            bool sweepFromPrevious;
            bool screenSpace;
            bool on;
        };
        const Case cases[] = {
            {"world point inside the reach", far, far, far, {11.2f, 0.0f}, false, false, true},
            {"world point out of reach", far, far, far, {12.0f, 0.0f}, false, false, false},
            {"world sweep across the shape", far, far, {10.0f, -5.0f}, {10.0f, 5.0f}, true, false, true},
            {"world without sweep ignores the path", far, far, {10.0f, -5.0f}, {10.0f, 5.0f}, false, false, false},
            {"screen point on the shape", far, {10.4f, 0.0f}, far, far, false, true, true},
            {"same touch tested in the world", far, {10.4f, 0.0f}, far, far, false, false, false},
            {"screen always sweeps from the previous point", {10.0f, -5.0f}, {10.0f, 5.0f}, far, far, false, true,
             true},
        };
        for (const Case& c : cases)
        {
            TouchData touch;
            touch.previousPos = c.screenPrev;
            touch.currentPos = c.screenCur;
            touch.worldPrevPos = Vec3d(c.worldPrev.x(), c.worldPrev.y(), 0.0f);
            touch.worldCurPos = Vec3d(c.worldCur.x(), c.worldCur.y(), 0.0f);
            EXPECT_EQ(AIUtils::isTouchOnShape(touch, &shape, shapePos, c.sweepFromPrevious, c.screenSpace, 0.0f,
                                              0.0f, 0.5f),
                      c.on)
                << c.what;
        }

        TouchData touch;
        touch.worldCurPos = Vec3d(11.2f, 0.0f, 0.0f);
        EXPECT_FALSE(AIUtils::isTouchOnShape(touch, nullptr, shapePos, false, false, 0.0f, 0.0f, 0.5f));

        // The contact lies on the shape's rim, facing the touch; collide appends.
        FixedArray<SCollidableContact, 31> contacts;
        contacts.push_back(SCollidableContact());
        EXPECT_TRUE(AIUtils::collideTouchWithShape(touch, false, &shape, shapePos, contacts, false, 0.5f, 0.0f, 0.0f));
        ASSERT_EQ(contacts.size(), 2u);
        expectVec(contacts[1].contactPoint, {11.0f, 0.0f}, "contact point");
        expectVec(contacts[1].normal, {1.0f, 0.0f}, "normal");
        EXPECT_FLOAT_EQ(contacts[1].t, 0.0f);
    }

    TEST_F(AIUtilsPolylinesTest, ShapesOverlapForCirclesAndPolylines)
    {
        PhysShapeCircle one(1.0f);
        PhysShapeCircle two(1.0f);
        PhysShapeCircle bigger(1.5f);
        PhysShapePolyline floor(makePolyline({{-5.0f, 0.0f}, {5.0f, 0.0f}}));

        struct Case
        {
            const char* what;
            PhysShape* a;
            PhysShape* b;
            Vec2d posA;
            Vec2d posB;
            float angleB;
            bool overlap;
        };
        const Case cases[] = {
            {"circles 2.5 apart, radii 1 and 1.5", &one, &bigger, {0, 0}, {2.5f, 0}, 0.0f, true},
            {"circles 3.5 apart: the boxes stay apart", &one, &bigger, {0, 0}, {3.5f, 0}, 0.0f, false},
            {"boxes meet on the diagonal, circles do not", &one, &two, {0, 0}, {1.8f, 1.8f}, 0.0f, false},
            {"circle half a unit above the floor", &one, &floor, {2.0f, 0.5f}, {0, 0}, 0.0f, true},
            {"circle 1.5 above the floor", &one, &floor, {2.0f, 1.5f}, {0, 0}, 0.0f, false},
            {"floor turned upright meets a circle beside it", &one, &floor, {0.5f, 2.0f}, {0, 0}, 1.5707964f, true},
            {"floor turned upright misses a circle where it lay", &one, &floor, {3.0f, 0.0f}, {0, 0}, 1.5707964f,
             false},
            {"polyline first", &floor, &one, {0, 0}, {2.0f, 0.5f}, 0.0f, true},
            {"null shape", &one, nullptr, {0, 0}, {0, 0}, 0.0f, false},
        };
        for (const Case& c : cases)
        {
            FixedArray<SCollidableContact, 31> contacts;
            contacts.push_back(SCollidableContact());
            const bool overlap = AIUtils::shapesOverlap(c.a, c.b, contacts, c.posA, c.posB, 0.0f, c.angleB);
            EXPECT_EQ(overlap, c.overlap) << c.what;
            if (c.b != nullptr)
            {
                EXPECT_EQ(contacts.size() != 0, c.overlap) << c.what << ": contacts cleared first";
            }
        }

        FixedArray<SCollidableContact, 31> contacts;
        ASSERT_TRUE(AIUtils::shapesOverlap(&one, &bigger, contacts, {0, 0}, {2.5f, 0}, 0.0f, 0.0f));
        ASSERT_EQ(contacts.size(), 1u);
        expectVec(contacts[0].contactPoint, {1.0f, 0.0f}, "on the bigger circle's rim");
        expectVec(contacts[0].normal, {-1.0f, 0.0f}, "towards the first shape");

        ASSERT_TRUE(AIUtils::shapesOverlap(&one, &floor, contacts, {2.0f, 0.5f}, {0, 0}, 0.0f, 0.0f));
        ASSERT_EQ(contacts.size(), 1u);
        expectVec(contacts[0].contactPoint, {2.0f, 0.0f}, "floor point under the circle");
        expectVec(contacts[0].normal, {0.0f, 1.0f}, "floor normal");
        EXPECT_EQ(contacts[0].edgeIndex, 0);
        EXPECT_NEAR(contacts[0].edgeFraction, 0.7f, kEps);
    }

    TEST_F(AIUtilsPolylinesTest, SweepShapesFindsTheFirstContact)
    {
        PhysShapeCircle one(1.0f);
        PhysShapeCircle other(1.0f);
        PhysShapeCircle small(0.5f);
        PhysShapePolyline floor(makePolyline({{-5.0f, 0.0f}, {5.0f, 0.0f}}));
        PhysShapePolyline slope(makePolyline({{0.0f, 0.0f}, {4.0f, 4.0f}}));

        struct Case
        {
            const char* what;
            PhysShape* a;
            PhysShape* b;
            Vec2d startA, endA, startB, endB;
            bool hit;
            float t;
            Vec2d testPosition;
            Vec2d point;
        };
        const Case cases[] = {
            // Relative distance 10 closes to 2 after 8 of 20 units.
            {"circle through a resting circle", &one, &other, {-10, 0}, {10, 0}, {0, 0}, {0, 0}, true, 0.4f,
             {-2, 0}, {-1, 0}},
            // Both move; the nearest they come is 3.54 apart at t 0.625.
            {"crossing paths at different times", &one, &other, {-10, 0}, {10, 0}, {5, -10}, {5, 10}, false, 0, {},
             {}},
            // |(-10 + 20t, 10 - 20t)| = 2 at t = (10 - sqrt 2) / 20.
            {"crossing paths at the same time", &one, &other, {-10, 0}, {10, 0}, {0, -10}, {0, 10}, true, 0.4292893f,
             {-1.4142136f, 0}, {}},
            {"circle falls on the floor", &small, &floor, {0, 5}, {0, -5}, {0, 0}, {0, 0}, true, 0.45f, {0, 0.5f},
             {0, 0}},
            {"circle passes beside the slope", &small, &slope, {4, 0}, {4, -5}, {0, 0}, {0, 0}, false, 0, {}, {}},
        };
        for (const Case& c : cases)
        {
            FixedArray<SCollidableContact, 31> contacts;
            const bool hit = AIUtils::sweepShapes(c.a, c.b, contacts, c.startA, c.endA, c.startB, c.endB, 0.0f, 0.0f);
            EXPECT_EQ(hit, c.hit) << c.what;
            if (!hit || !c.hit)
                continue;
            ASSERT_EQ(contacts.size(), 1u) << c.what;
            EXPECT_NEAR(contacts[0].t, c.t, kEps) << c.what;
            expectVec(contacts[0].testPosition, c.testPosition, c.what);
            if (c.startB == c.endB)
                expectVec(contacts[0].contactPoint, c.point, c.what);
        }
    }
}
