#include "core/math/Bezier4.h"
#include "core/math/BezierCurve.h"
#include "core/math/BezierCurve4.h"
#include "core/math/BezierEdge4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using TYG::Bezier4;
using TYG::BezierCurve;
using TYG::BezierEdge4;
using TYG::Vec2d;
using TYG::Vec3d;

namespace
{
    constexpr float kEps = 1e-5f;

    void expectNear(const Vec3d& got, const Vec3d& want, float eps, const char* what)
    {
        EXPECT_NEAR(got.x(), want.x(), eps) << what;
        EXPECT_NEAR(got.y(), want.y(), eps) << what;
        EXPECT_NEAR(got.z(), want.z(), eps) << what;
    }

    // x = t^3 on [0, 1]: the parameter is far from the arc length, so the samples are uneven.
    BezierEdge4<float> cubeEdge(float start)
    {
        BezierEdge4<float> edge;
        edge.setBezier(0.0f, 0.0f, 0.0f, 1.0f);
        edge.sample(start, 4, 0.25f);
        return edge;
    }
}

TEST(MathBezier, PositionAndTangentKnownAnswers)
{
    // Unequal gaps between the control points, so swapped weights show.
    struct Case
    {
        float t;
        float pos;
        float tan;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 3.0f}, {0.25f, 2.125f, 6.0f}, {0.5f, 4.0f, 9.0f}, {1.0f, 10.0f, 15.0f},
    };
    const Bezier4<float> curve(1.0f, 2.0f, 5.0f, 10.0f);
    for (const Case& c : cases)
    {
        EXPECT_NEAR(curve.getPos(c.t), c.pos, kEps) << c.t;
        EXPECT_NEAR(curve.getTangent(c.t), c.tan, kEps) << c.t;
        // The vector forms weigh every axis alike.
        const Vec3d v =
            TYG::getBezierPosition(Vec3d(1, 0, -1), Vec3d(2, 0, -2), Vec3d(5, 0, -5), Vec3d(10, 0, -10), c.t);
        expectNear(v, Vec3d(c.pos, 0.0f, -c.pos), kEps, "vector position");
    }
}

TEST(MathBezier, SplitAndSegmentsRetraceTheCurve)
{
    const Bezier4<Vec2d> curve(Vec2d(0, 0), Vec2d(1, 3), Vec2d(4, -2), Vec2d(5, 1));
    struct Case
    {
        float a;
        float b;
    };
    // a = 0 and b = 1 take their own paths through getSegment.
    const Case cases[] = {{0.0f, 0.4f}, {0.3f, 1.0f}, {0.2f, 0.7f}, {0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        Bezier4<Vec2d> part;
        curve.getSegment(c.a, c.b, part);
        for (float u : {0.0f, 0.25f, 0.6f, 1.0f})
        {
            const Vec2d got = part.getPos(u);
            const Vec2d want = curve.getPos(c.a + u * (c.b - c.a));
            EXPECT_TRUE(got.IsEqual(want, 1e-4f)) << c.a << ".." << c.b << " at " << u;
        }
    }

    Bezier4<Vec2d> left;
    Bezier4<Vec2d> right;
    curve.split(0.3f, left, right);
    EXPECT_EQ(left.getP0(), curve.getP0());
    EXPECT_EQ(right.getP3(), curve.getP3());
    EXPECT_EQ(left.getP3(), right.getP0());
    EXPECT_TRUE(left.getP3().IsEqual(curve.getPos(0.3f), 1e-5f));

    // Either output may be the curve itself: the same halves come out.
    for (bool intoLeft : {true, false})
    {
        Bezier4<Vec2d> self = curve;
        Bezier4<Vec2d> other;
        if (intoLeft)
            self.split(0.3f, self, other);
        else
            self.split(0.3f, other, self);
        const Bezier4<Vec2d>& gotLeft = intoLeft ? self : other;
        const Bezier4<Vec2d>& gotRight = intoLeft ? other : self;
        for (const auto& [got, want] : {std::pair{&gotLeft, &left}, std::pair{&gotRight, &right}})
        {
            EXPECT_EQ(got->getP0(), want->getP0()) << intoLeft;
            EXPECT_EQ(got->getP1(), want->getP1()) << intoLeft;
            EXPECT_EQ(got->getP2(), want->getP2()) << intoLeft;
            EXPECT_EQ(got->getP3(), want->getP3()) << intoLeft;
        }
    }
    Bezier4<Vec2d> tail = curve;
    tail.getSegmentRight(0.3f, tail);
    EXPECT_EQ(tail.getP3(), curve.getP3());
}

TEST(MathBezier, PolylineLength)
{
    const Bezier4<Vec3d> curve(Vec3d(0, 0, 0), Vec3d(0, 2, 0), Vec3d(3, 2, 0), Vec3d(3, 0, 4));
    EXPECT_NEAR(curve.getLength(1), 5.0f, kEps); // the chord
    // Finer polylines only grow, towards the arc length.
    EXPECT_GT(curve.getLength(10), curve.getLength(1));
    EXPECT_NEAR(curve.getLength(200), curve.getLength(400), 1e-3f);

    // A unit quarter circle.
    const float k = 0.5522848f;
    const Bezier4<Vec2d> arc(Vec2d(1, 0), Vec2d(1, k), Vec2d(k, 1), Vec2d(0, 1));
    EXPECT_NEAR(arc.getLength(100), TYG::kHalfPi, 1e-3f);
}

TEST(MathBezier, EdgeSamplesAreCumulativeDistances)
{
    BezierEdge4<float> edge = cubeEdge(10.0f);
    const float want[] = {10.015625f, 10.125f, 10.421875f, 11.0f};
    ASSERT_EQ(edge.getSamples().size(), 4u);
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(edge.getSamples()[k], want[k]) << k;
    EXPECT_FLOAT_EQ(edge.getLength(), 1.0f);
    EXPECT_FLOAT_EQ(edge.getEnd(), 11.0f);

    BezierEdge4<Vec3d> one;
    one.setBezier(Vec3d(0, 0, 0), Vec3d(5, 5, 5), Vec3d(-5, 2, 0), Vec3d(3, 0, 4));
    one.sample(2.0f, 1, 1.0f);
    ASSERT_EQ(one.getSamples().size(), 1u);
    EXPECT_FLOAT_EQ(one.getSamples()[0], 7.0f);
}

TEST(MathBezier, EdgeParameterAtDistance)
{
    const BezierEdge4<float> edge = cubeEdge(10.0f);
    struct Case
    {
        float d;
        uint32_t startK;
        float t;
        uint32_t k;
        float frac;
    };
    const Case cases[] = {
        {10.125f, 0, 0.5f, 1, 1.0f},
        {10.0703125f, 0, 0.25f * 1.5f, 1, 0.5f},
        {10.0f, 0, 0.0f, 0, 0.0f},
        // Before the start: a negative fraction of the first span, no clamp.
        {9.9921875f, 0, -0.125f, 0, -0.5f},
        // Beyond the end: 1 on the last sample.
        {12.0f, 0, 1.0f, 3, 1.0f},
        // The search never goes back: a cursor past d's span measures from that sample's start.
        {10.05f, 2, 0.25f * (2.0f + (10.05f - 10.125f) / 0.296875f), 2, (10.05f - 10.125f) / 0.296875f},
    };
    for (const Case& c : cases)
    {
        uint32_t k = c.startK;
        float frac = -99.0f;
        const float t = edge.getTAtDistance(c.d, k, frac);
        EXPECT_NEAR(t, c.t, kEps) << c.d;
        EXPECT_EQ(k, c.k) << c.d;
        EXPECT_NEAR(frac, c.frac, kEps) << c.d;
    }

    // A cursor carried through growing distances ends where a fresh search would.
    uint32_t k = 0;
    float frac = 0.0f;
    for (float d : {10.01f, 10.1f, 10.3f, 10.9f})
    {
        uint32_t fresh = 0;
        float freshFrac = 0.0f;
        EXPECT_FLOAT_EQ(edge.getTAtDistance(d, k, frac), edge.getTAtDistance(d, fresh, freshFrac)) << d;
        EXPECT_EQ(k, fresh) << d;
    }
}

TEST(MathBezier, EdgeDistanceAtParameter)
{
    const BezierEdge4<float> edge = cubeEdge(10.0f);
    struct Case
    {
        float t;
        float d;
    };
    const Case cases[] = {
        {0.0f, 10.0f}, {0.1f, 10.00625f}, {0.375f, 10.0703125f}, {0.5f, 10.125f}, {1.0f, 11.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(edge.getDistanceAtT(c.t), c.d, kEps) << c.t;

    // Outside [0, 1] the nearest span is extended instead of reading past the samples.
    EXPECT_NEAR(edge.getDistanceAtT(1.5f), 10.421875f + 0.578125f * 3.0f, kEps);
    EXPECT_NEAR(edge.getDistanceAtT(-0.25f), 10.0f - 0.015625f, kEps);
}

TEST(MathBezier, DegenerateEdgesStayFinite)
{
    // All control points equal: every sample sits on the start.
    BezierEdge4<Vec3d> dot;
    dot.setBezier(Vec3d(1, 1, 1), Vec3d(1, 1, 1), Vec3d(1, 1, 1), Vec3d(1, 1, 1));
    dot.sample(3.0f, 4, 0.25f);
    uint32_t k = 0;
    float frac = 0.0f;
    const float t = dot.getTAtDistance(3.0f, k, frac);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_TRUE(std::isfinite(frac));

    // An edge never sampled has no samples to read.
    const BezierEdge4<Vec3d> unsampled;
    k = 5;
    EXPECT_FLOAT_EQ(unsampled.getTAtDistance(1.0f, k, frac), 1.0f);
    EXPECT_EQ(k, 0u);
    EXPECT_FLOAT_EQ(unsampled.getDistanceAtT(0.5f), 0.0f);
}

class MathBezierCurve : public ::testing::Test
{
protected:
    // Two straight edges along x, handles at the thirds so the parameter is the arc length.
    void SetUp() override
    {
        curve.addPoint(BezierCurve::Point(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(1, 0, 0)));
        curve.addPoint(BezierCurve::Point(Vec3d(3, 0, 0), Vec3d(2, 0, 0), Vec3d(4, 0, 0)));
        curve.addPoint(BezierCurve::Point(Vec3d(6, 0, 0), Vec3d(5, 0, 0), Vec3d(7, 0, 0)));
        curve.buildEdges(10);
    }

    BezierCurve curve;
};

TEST_F(MathBezierCurve, EdgesJoinThePointsThroughTheirHandles)
{
    ASSERT_EQ(curve.getNumEdges(), 2u);
    const auto& second = curve.getEdgeAt(1);
    EXPECT_EQ(second.getP0(), Vec3d(3, 0, 0));
    EXPECT_EQ(second.getP1(), Vec3d(4, 0, 0)); // out handle of the earlier point
    EXPECT_EQ(second.getP2(), Vec3d(5, 0, 0)); // in handle of the later point
    EXPECT_EQ(second.getP3(), Vec3d(6, 0, 0));
    EXPECT_NEAR(curve.getTotalLength(), 6.0f, kEps);
    EXPECT_NEAR(second.getStartDistance(), 3.0f, kEps);
}

TEST_F(MathBezierCurve, FollowsByDistanceWithCarriedCursors)
{
    uint32_t e = 0;
    uint32_t k = 0;
    for (float d : {0.2f, 1.7f, 2.9f, 3.1f, 4.45f, 5.95f})
    {
        Vec3d pos;
        Vec3d tan;
        curve.getPosTanAtDistance(e, k, d, pos, tan);
        expectNear(pos, Vec3d(d, 0, 0), 1e-4f, "position");
        EXPECT_NEAR(tan.x(), 3.0f, 1e-3f) << d;
        EXPECT_EQ(e, d < 3.0f ? 0u : 1u) << d;
    }

    // A distance exactly on an edge's end stays on that edge.
    e = 0;
    k = 0;
    curve.getEdgeIndexAtDistance(e, k, curve.getEdgeAt(0).getEnd());
    EXPECT_EQ(e, 0u);

    // Past the end: last edge, last sample, the end point.
    e = 0;
    k = 0;
    expectNear(curve.getPosAtDistance(e, k, 100.0f), Vec3d(6, 0, 0), kEps, "beyond");
    EXPECT_EQ(e, 1u);
    EXPECT_EQ(k, 9u);
}

TEST_F(MathBezierCurve, FewPointsGiveNoEdges)
{
    curve.resize(1);
    curve.buildEdges(10);
    EXPECT_EQ(curve.getNumEdges(), 0u);
    EXPECT_FLOAT_EQ(curve.getTotalLength(), 0.0f);

    curve.clear();
    curve.buildEdges(10);
    EXPECT_EQ(curve.getNumEdges(), 0u);
    uint32_t e = 3;
    uint32_t k = 3;
    expectNear(curve.getPosAtDistance(e, k, 1.0f), Vec3d::Zero, 0.0f, "no edges");
    EXPECT_EQ(e, 0u);
}
