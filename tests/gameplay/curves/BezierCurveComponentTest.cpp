// The curve component: its edges and length once its actor is loaded, the box it keeps around
// the curve through the actor's initial placement, and the bytes of its instance and template.

#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "gameplay/curves/BezierCurveComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::BezierCurveComponentTest
{
    namespace
    {
        using Point = BezierCurve::Point;

        /// A point whose handles sit d before and after it along x.
        Point along(float x, float y, float d)
        {
            return Point(Vec3d(x, y, 0.0f), Vec3d(x - d, y, 0.0f), Vec3d(x + d, y, 0.0f));
        }

        void expectNear(const Vec2d& actual, const Vec2d& expected, const char* what)
        {
            EXPECT_NEAR(actual.x(), expected.x(), 1e-4f) << what;
            EXPECT_NEAR(actual.y(), expected.y(), 1e-4f) << what;
        }

        class BezierCurveComponentFixture : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_template.getComponents().push_back(new BezierCurveComponent_Template);
            }

            struct Placement
            {
                Vec3d pos;
                float angle = 0.0f;
                bool flip = false;
            };

            /// The actor loaded at the placement, its curve read from its data first.
            BezierCurveComponent* make(const std::vector<Point>& points, const Placement& placement)
            {
                auto* curve = new BezierCurveComponent;
                for (const Point& point : points)
                    curve->getBezierCurve().addPoint(point);
                m_actor = new TemplateActor;
                m_actor->addComponent(curve);
                m_actor->setLocalInitialRot(placement.angle);
                m_actor->setLocalInitialFlip(placement.flip);
                load(m_actor, "curve", &m_template, placement.pos);
                return m_actor->GetComponent<BezierCurveComponent>();
            }

            Actor_Template m_template;
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(BezierCurveComponentFixture, LoadingTheActorBuildsTheEdgesAndTheirLength)
    {
        struct Case
        {
            const char* what;
            std::vector<Point> points;
            uint32_t edges;
            float length;
        };
        const Case cases[] = {
            {"no point", {}, 0, 0.0f},
            {"one point has no edge", {along(1.0f, 2.0f, 1.0f)}, 0, 0.0f},
            // Handles on the line: the sampled chords add up to the straight length.
            {"a straight chain of two edges", {along(0, 0, 1), along(4, 0, 1), along(10, 0, 2)}, 2, 10.0f},
            // An arch 10 wide and 5 high as one cubic: 15.858 long.
            {"an arch", {Point(Vec3d(-5, 0, 0), Vec3d(-5, 0, 0), Vec3d(-5, 6.6666667f, 0)),
                         Point(Vec3d(5, 0, 0), Vec3d(5, 6.6666667f, 0), Vec3d(5, 0, 0))},
             1, 15.858f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierCurveComponent* curve = make(c.points, {});
            ASSERT_NE(curve, nullptr);
            EXPECT_EQ(curve->getBezierCurve().getNumPoints(), c.points.size());
            EXPECT_EQ(curve->getBezierCurve().getNumEdges(), c.edges);
            EXPECT_NEAR(curve->getTotalLength(), c.length, 0.01f);
            EXPECT_FLOAT_EQ(curve->getTotalLength(), curve->getBezierCurve().getTotalLength());
        }
    }

    TEST_F(BezierCurveComponentFixture, LocalPointsGoThroughTheInitialFlipAngleAndPosition)
    {
        const Vec3d point(2.0f, 1.0f, 0.5f);
        struct Case
        {
            const char* what;
            Placement placement;
            bool addPosition;
            Vec3d expected;
        };
        const Case cases[] = {
            {"in place", {Vec3d(0, 0, 0)}, true, Vec3d(2, 1, 0.5f)},
            {"moved", {Vec3d(10, 20, 3)}, true, Vec3d(12, 21, 3.5f)},
            {"without the position", {Vec3d(10, 20, 3)}, false, Vec3d(2, 1, 0.5f)},
            {"a quarter turn", {Vec3d(10, 20, 3), kPi / 2.0f}, true, Vec3d(9, 22, 3.5f)},
            {"flipped", {Vec3d(10, 20, 3), 0.0f, true}, true, Vec3d(8, 21, 3.5f)},
            // x mirrored first, then turned.
            {"flipped and turned", {Vec3d(10, 20, 3), kPi / 2.0f, true}, true, Vec3d(9, 18, 3.5f)},
            {"flipped and turned, no position", {Vec3d(10, 20, 3), kPi / 2.0f, true}, false, Vec3d(-1, -2, 0.5f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierCurveComponent* curve = make({}, c.placement);
            ASSERT_NE(curve, nullptr);
            const Vec3d world = curve->localToWorld(point, c.addPosition);
            EXPECT_NEAR(world.x(), c.expected.x(), 1e-5f);
            EXPECT_NEAR(world.y(), c.expected.y(), 1e-5f);
            EXPECT_NEAR(world.z(), c.expected.z(), 1e-5f);
        }
    }

    TEST_F(BezierCurveComponentFixture, TheActorBoxHoldsEveryPointAndHandleOfTheCurve)
    {
        // One point right of and above the actor, its handles reaching further out on both sides.
        const Point point(Vec3d(1, 2, 0), Vec3d(-3, 1, 0), Vec3d(2, 5, 0));
        struct Case
        {
            const char* what;
            Placement placement;
            Vec2d min, max;
        };
        const Case cases[] = {
            {"in place", {Vec3d(0, 0, 0)}, {-3, 0}, {2, 5}},
            {"moved", {Vec3d(10, 20, 0)}, {7, 20}, {12, 25}},
            // x mirrored about the actor's position.
            {"flipped", {Vec3d(10, 20, 0), 0.0f, true}, {8, 20}, {13, 25}},
            // (x, y) turned a quarter: (-y, x).
            {"a quarter turn", {Vec3d(10, 20, 0), kPi / 2.0f}, {5, 17}, {10, 22}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierCurveComponent* curve = make({point}, c.placement);
            ASSERT_NE(curve, nullptr);
            EXPECT_EQ(curve->getBezierCurve().getNumEdges(), 0u);
            expectNear(m_actor->getAABB().getMin(), c.min, "min");
            expectNear(m_actor->getAABB().getMax(), c.max, "max");
        }
    }

    TEST_F(BezierCurveComponentFixture, AfterAMoveOnlyTheStartOfTheBoxFollowsTheActor)
    {
        BezierCurveComponent* curve = make({along(0, 0, 1), along(4, 2, 1)}, {Vec3d(10, 20, 0)});
        ASSERT_NE(curve, nullptr);
        const Vec3d start = curve->localToWorld(curve->getBezierCurve().getPointAt(0).position, true);

        m_actor->setPos(Vec3d(100, -50, 0));
        m_actor->setAABB(AABB(m_actor->get2DPos()));
        curve->Update(1.0f / 30.0f);
        EXPECT_EQ(curve->localToWorld(curve->getBezierCurve().getPointAt(0).position, true), start)
            << "the curve stays on the initial placement";
        // The moved position, then the curve where it was authored: (9..15, 20..22).
        expectNear(m_actor->getAABB().getMin(), Vec2d(9, -50), "min");
        expectNear(m_actor->getAABB().getMax(), Vec2d(100, 22), "max");
    }

    TEST_F(BezierCurveComponentFixture, ComponentAndTemplateKeepTheirBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        BezierCurveComponent curve;
        curve.getBezierCurve().addPoint(Point(Vec3d(1, 2, 3), Vec3d(0, 2, 3), Vec3d(2, 2, 3)));
        curve.getBezierCurve().addPoint(along(8, -1, 2));
        const std::vector<unsigned char> bytes = roundTrip<BezierCurveComponent>(writeBinary(curve, 0x80));
        BezierCurveComponent read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        ASSERT_EQ(read.getBezierCurve().getNumPoints(), 2u) << "the curve travels with the instance";
        EXPECT_EQ(read.getBezierCurve().getPointAt(0).position, Vec3d(1, 2, 3));
        EXPECT_EQ(read.getBezierCurve().getPointAt(0).inHandle, Vec3d(0, 2, 3));
        EXPECT_EQ(read.getBezierCurve().getPointAt(1).outHandle, Vec3d(10, -1, 0));
        EXPECT_EQ(read.getBezierCurve().getNumEdges(), 0u) << "edges are built at load, not stored";

        // A template pass leaves the curve out.
        BezierCurveComponent templatePass;
        ASSERT_TRUE(readBinary(writeBinary(curve, 0x0C), templatePass, 0x0C));
        EXPECT_EQ(templatePass.getBezierCurve().getNumPoints(), 0u);

        // Any values of the template's pair load, and nothing reads them.
        BezierCurveComponent_Template curveTemplate;
        curveTemplate.setOptionFlag(true);
        curveTemplate.setOptionCount(0xFFFFFFFFu);
        const std::vector<unsigned char> templateBytes =
            roundTrip<BezierCurveComponent_Template>(writeBinary(curveTemplate, 0x80));
        BezierCurveComponent_Template readTemplate;
        ASSERT_TRUE(readBinary(templateBytes, readTemplate, 0x40));
        EXPECT_TRUE(readTemplate.getOptionFlag());
        EXPECT_EQ(readTemplate.getOptionCount(), 0xFFFFFFFFu);
        EXPECT_EQ(readTemplate.getComponentClassCRC(), BezierCurveComponent::GetClassCRCStatic());
        BezierCurveComponent_Template defaults;
        EXPECT_FALSE(defaults.getOptionFlag());
        EXPECT_EQ(defaults.getOptionCount(), 4u);
    }
}
