#include "ai/utils/AIUtilsEdges.h"

#include "physics/GameMaterial_Template.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapeMovingPolyline.h"
#include "physics/SCollidableContact.h"
#include "AIUtilsTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::ai_utils_edges_test
{
    namespace
    {
        constexpr float kEps = 1e-4f;
        constexpr float kHalfPi = 1.5707964f;
        constexpr uint32_t kNone = 0xFFFFFFFFu;
        constexpr float kC = 0.70710678f;

        class AIUtilsEdgesTest : public AIUtilsTestWorld
        {
        };

        void expectVec(const Vec2d& actual, const Vec2d& expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), kEps) << what;
            EXPECT_NEAR(actual.y(), expected.y(), kEps) << what;
        }

        // A contact of a circle of radius 1 resting on the edge at the given point.
        SCollidableContact restingOn(const PolyLine* poly, int32_t edgeIndex, const Vec2d& point, float edgeFraction)
        {
            const PolyLineEdge& edge = poly->getEdgeAt(static_cast<uint32_t>(edgeIndex));
            SCollidableContact contact;
            contact.collidableOwner = poly->getRef();
            contact.edgeIndex = edgeIndex;
            contact.contactPoint = point;
            contact.normal = -edge.getDirection().getPerpendicular();
            contact.testPosition = point + edge.getDirection().getPerpendicular() * 0.5f;
            contact.edgeFraction = edgeFraction;
            return contact;
        }
    }

    TEST_F(AIUtilsEdgesTest, AdjacentEdgeDataAtCornersAndOpenEnds)
    {
        const Vec2d down(0, -1);
        // Flat, then up at 45 degrees, then straight on.
        PolyLine* poly = makePolyline({{0, 0}, {10, 0}, {20, 10}, {30, 20}});

        struct Case
        {
            const char* what;
            uint32_t edge;
            bool towardsStart;
            float distanceOnEdge;
            PolyLine* polyline;
            uint32_t edgeIndex;
            Vec2d dir;
            Vec2d start;
            Vec2d corner;
            Vec2d normalBefore;
            Vec2d normalAfter;
            float cornerCos;
            float cornerCross;
            float distanceToCorner;
            float length;
            float angle;
        };
        const float diag = Vec2d(10, 10).norm();
        const Case cases[] = {
            {"forward off the open end", 2, false, 4, nullptr, kNone, {0, -1}, {30, 20}, {30, 20}, {-kC, kC},
             {1, 0}, kC, kC, diag - 4, 1, -kHalfPi},
            {"backward off the open start", 0, true, -3, nullptr, kNone, {0, 1}, {0, -1}, {0, 0}, {-1, 0},
             {0, 1}, 0, 1, 3, 1, kHalfPi},
            {"forward over a concave corner", 0, false, 3, poly, 1, {kC, kC}, {10, 0}, {10, 0}, {0, 1},
             {-kC, kC}, -kC, -kC, 7, diag, 0.7853982f},
            {"backward over the same corner", 1, true, 2, poly, 0, {1, 0}, {0, 0}, {10, 0}, {0, 1}, {-kC, kC},
             -kC, -kC, 2, 10, 0},
            {"straight on", 1, false, 1, poly, 2, {kC, kC}, {20, 10}, {20, 10}, {-kC, kC}, {-kC, kC}, -1, 0,
             diag - 1, diag, 0.7853982f},
        };
        for (const Case& c : cases)
        {
            AIUtils::AdjacentEdgeData data;
            AIUtils::computeAdjacentEdgeData(poly, &poly->getEdgeAt(c.edge), c.edge, down, c.towardsStart, data, 1.0f,
                                             c.distanceOnEdge);
            EXPECT_EQ(data.polyline, c.polyline) << c.what;
            EXPECT_EQ(data.edgeIndex, c.edgeIndex) << c.what;
            expectVec(data.dir, c.dir, c.what);
            expectVec(data.normal, c.dir.getPerpendicular(), c.what);
            expectVec(data.start, c.start, c.what);
            expectVec(data.corner, c.corner, c.what);
            expectVec(data.normalBefore, c.normalBefore, c.what);
            expectVec(data.normalAfter, c.normalAfter, c.what);
            EXPECT_NEAR(data.cornerCos, c.cornerCos, kEps) << c.what;
            EXPECT_NEAR(data.cornerCross, c.cornerCross, kEps) << c.what;
            EXPECT_NEAR(data.distanceToCorner, c.distanceToCorner, kEps) << c.what;
            EXPECT_NEAR(data.length, c.length, kEps) << c.what;
            EXPECT_NEAR(data.angle, c.angle, kEps) << c.what;
        }
    }

    TEST_F(AIUtilsEdgesTest, EdgeAtRatioInterpolatesOnlyAMovedPolylineWithinTheFrame)
    {
        PolyLine* now = makePolyline({{0, 10}, {10, 10}});
        PolyLine* before = makePolyline({{0, 0}, {10, 0}});
        PhysShapeMovingPolyline shape;
        shape.setPreviousPolyline(before);
        shape.setHasMoved(true);
        now->setPhysShape(&shape);

        Vec2d start;
        Vec2d vector;
        Vec2d dir;
        float length = 0;
        AIUtils::getEdgeAtRatio(now, &now->getEdgeAt(0), 0, start, vector, dir, length, 0.25f);
        expectVec(start, {0, 2.5f}, "a quarter into the frame");
        expectVec(vector, {10, 0}, "vector");
        EXPECT_NEAR(length, 10, kEps);

        AIUtils::getEdgeAtRatio(now, &now->getEdgeAt(0), 0, start, vector, dir, length, 1.0f);
        expectVec(start, {0, 10}, "ratio 1 is the current shape");

        shape.setHasMoved(false);
        AIUtils::getEdgeAtRatio(now, &now->getEdgeAt(0), 0, start, vector, dir, length, 0.25f);
        expectVec(start, {0, 10}, "not moved");

        start = Vec2d(7, 7);
        AIUtils::getEdgeAtRatio(nullptr, &now->getEdgeAt(0), 0, start, vector, dir, length, 0.5f);
        AIUtils::getEdgeAtRatio(now, &now->getEdgeAt(0), -1, start, vector, dir, length, 0.5f);
        expectVec(start, {7, 7}, "nothing written");

        Vec2d frameDir;
        Vec2d frameNormal;
        AIUtils::getEdgeFrame(true, {1, 0}, frameDir, frameNormal);
        expectVec(frameDir, {-1, 0}, "reversed");
        expectVec(frameNormal, {0, -1}, "its normal");
    }

    TEST_F(AIUtilsEdgesTest, ContactValidity)
    {
        const Vec2d down(0, -1);
        // A floor with a cliff at its right end, and a separate ledge.
        PolyLine* floor = makePolyline({{0, 0}, {10, 0}, {10, -10}});
        PolyLine* ledge = makePolyline({{20, 0}, {30, 0}});
        GameMaterial_Template oneWay;
        oneWay.setSolid(false);
        const ObjectRef none;

        struct Case
        {
            const char* what;
            PolyLine* poly;
            int32_t edge;
            Vec2d point;
            float edgeFraction;
            Vec2d moveDir;
            const GameMaterial_Template* gmat;
            ObjectRef currentPoly;
            uint32_t currentEdge;
            float distanceOnCurrent;
            bool strict;
            bool expected;
        };
        const Case cases[] = {
            {"resting in the middle", ledge, 0, {25, 0}, 0.5f, {0, 0}, nullptr, none, kNone, 0, false, true},
            {"falling onto it", ledge, 0, {25, 0}, 0.5f, {0, -1}, nullptr, none, kNone, 0, false, true},
            {"the edge already stood on", ledge, 0, {25, 0}, 0.5f, {1, 0}, nullptr, ledge->getRef(), 0, 5, false,
             false},
            {"one-way while still", ledge, 0, {25, 0}, 0.5f, {0, 0}, &oneWay, none, kNone, 0, false, false},
            {"one-way from above", ledge, 0, {25, 0}, 0.5f, {0, -1}, &oneWay, none, kNone, 0, false, true},
            {"one-way sideways", ledge, 0, {25, 0}, 0.5f, {1, 0}, &oneWay, none, kNone, 0, false, false},
            {"past the open end, in its own half of the fan", ledge, 0, {30.1f, 0.5f}, 1.0f, {0, -1}, nullptr,
             none, kNone, 0, false, true},
            {"past the open end, in the fall's half of the fan", ledge, 0, {30.5f, 0.1f}, 1.0f, {0, -1}, nullptr,
             none, kNone, 0, false, false},
            {"the cliff next to the floor stood on", floor, 1, {10, -3}, 0.3f, {1, 0}, nullptr, floor->getRef(), 0,
             8, false, false},
            {"the cliff from the ledge", floor, 1, {10, -3}, 0.3f, {-1, 0}, nullptr, ledge->getRef(), 0, 2, false,
             true},
        };
        for (const Case& c : cases)
        {
            const PolyLineEdge& edge = c.poly->getEdgeAt(static_cast<uint32_t>(c.edge));
            const SCollidableContact contact = restingOn(c.poly, c.edge, c.point, c.edgeFraction);
            EXPECT_EQ(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), c.gmat, c.poly, &edge, contact,
                                              c.moveDir, c.currentPoly, edge.getLength(), 1.0f, 1.0f,
                                              c.distanceOnCurrent, c.currentEdge, down, c.strict),
                      c.expected)
                << c.what;
        }

        const PolyLineEdge& edge = ledge->getEdgeAt(0);
        // A normal perpendicular to the edge's normal (dot 0) does not face it.
        SCollidableContact sideways = restingOn(ledge, 0, {25, 0}, 0.5f);
        sideways.normal = Vec2d(1, 0);
        EXPECT_FALSE(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, ledge, &edge, sideways,
                                             {0, -1}, none, edge.getLength(), 1, 1, 0, kNone, down, false));
        // Grazing near the edge's end: the centre a full radius away.
        SCollidableContact grazing = restingOn(ledge, 0, {29.95f, 0}, 0.995f);
        grazing.testPosition = Vec2d(29.95f, 1);
        EXPECT_FALSE(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, ledge, &edge, grazing,
                                             {0, 0}, none, edge.getLength(), 1, 1, 0, kNone, down, false));
        EXPECT_FALSE(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, ledge, &edge, grazing,
                                             {1, 0}, none, edge.getLength(), 1, 1, 0, kNone, down, false));
        // Moving into the edge's front, the same grazing touch is taken.
        EXPECT_TRUE(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, ledge, &edge, grazing,
                                            {0, -1}, none, edge.getLength(), 1, 1, 0, kNone, down, false));
        // Grazing away from the ends is taken by a moving body.
        SCollidableContact middle = restingOn(ledge, 0, {25, 0}, 0.5f);
        middle.testPosition = Vec2d(25, 1);
        EXPECT_TRUE(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, ledge, &edge, middle,
                                            {1, 0}, none, edge.getLength(), 1, 1, 0, kNone, down, false));
    }

    TEST_F(AIUtilsEdgesTest, CornerFansDecideContactsPastEdgeEnds)
    {
        const Vec2d down(0, -1);
        // A convex corner: the floor turns down into a slope at (10, 0).
        PolyLine* hill = makePolyline({{0, 0}, {10, 0}, {20, -10}});
        // A straight continuation: no corner to reject anything.
        PolyLine* line = makePolyline({{0, 5}, {10, 5}, {20, 5}});
        const ObjectRef none;

        struct Case
        {
            const char* what;
            PolyLine* poly;
            int32_t edge;
            Vec2d point;
            bool strict;
            bool expected;
        };
        const Case cases[] = {
            // The corner's fan runs from the floor's normal (0, 1) to the slope's (kC, kC).
            {"past the floor's end, in the floor's half", hill, 0, {10.1f, 0.5f}, false, true},
            {"past the floor's end, in the slope's half", hill, 0, {10.5f, 0.1f}, false, false},
            {"before the slope's start, in the slope's half", hill, 1, {10.3f, 0.35f}, false, true},
            {"strict, past the floor's end in its half", hill, 0, {10.1f, 0.5f}, true, true},
            {"before the slope's start, in the floor's half", hill, 1, {10.1f, 0.5f}, false, false},
            {"straight line, past the end", line, 0, {10.2f, 5.1f}, true, true},
            {"straight line, before the start", line, 1, {9.8f, 5.1f}, true, true},
        };
        for (const Case& c : cases)
        {
            const PolyLineEdge& edge = c.poly->getEdgeAt(static_cast<uint32_t>(c.edge));
            SCollidableContact contact = restingOn(c.poly, c.edge, c.point, 0.5f);
            EXPECT_EQ(AIUtils::isContactValid(edge.getPos(), edge.getDirection(), nullptr, c.poly, &edge, contact,
                                              {0, -1}, none, edge.getLength(), 1, 1, 0, kNone, down, c.strict),
                      c.expected)
                << c.what;
        }
    }

    TEST_F(AIUtilsEdgesTest, ProbeGroundTakesTheFirstAcceptableContact)
    {
        PolyLine* floor = addBody({{0, 0}, {10, 0}});
        PolyLine* boards = addBody({{20, 0}, {30, 0}});
        addBody({{40, 0}, {50, 0}}, false, 3.0f);
        GameMaterial_Template oneWay;
        oneWay.setSolid(false);
        giveMaterial(boards, oneWay, "world/materials/oneway.gmt");
        (void)floor;

        struct Case
        {
            const char* what;
            Vec2d target;
            bool fromGiven;
            Vec2d from;
            Vec2d expected;
        };
        const Case cases[] = {
            {"resting near the floor", {5, 0.5f}, false, {}, {5, 0}},
            {"resting in the air", {5, 5}, false, {}, {5, 5}},
            {"falling onto the floor", {5, -5}, true, {5, 5}, {5, 0}},
            {"rising through the floor from below", {5, 5}, true, {5, -5}, {5, 5}},
            {"falling onto one-way boards", {25, -5}, true, {25, 5}, {25, 0}},
            {"rising through one-way boards", {25, 5}, true, {25, -5}, {25, 5}},
            {"a floor on another depth", {45, -5}, true, {45, 5}, {45, -5}},
            {"sliding into the floor's start point", {5, 0.5f}, true, {-5, 0.5f}, {0, 0}},
        };
        for (const Case& c : cases)
            expectVec(AIUtils::probeGround(c.target, c.fromGiven, c.from, 1.0f, 0.0f), c.expected, c.what);

        // The sweep stops where the circle first touches the end point.
        FixedArray<SCollidableContact, 31> contacts;
        PhysShapeCircle circle(1.0f);
        m_physics.queryBodyContacts({-5, 0.5f}, {5, 0.5f}, &circle, 2, contacts, 0, 0);
        ASSERT_EQ(contacts.size(), 1u);
        EXPECT_NEAR(contacts[0].t, (100.0f - std::sqrt(300.0f)) / 200.0f, kEps);
        expectVec(contacts[0].testPosition, {-0.8660254f, 0.5f}, "centre at the touch");
        expectVec(contacts[0].contactPoint, {0, 0}, "the start point");
        EXPECT_NEAR(contacts[0].edgeFraction, 0.0f, kEps);
    }
}
