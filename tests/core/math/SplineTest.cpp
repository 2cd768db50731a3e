#include "core/math/Spline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace TYG::test::spline_test
{
    using TYG::Spline;
    using TYG::Vec2d;
    using TYG::Vec3d;

    namespace
    {
        constexpr float kEps = 1e-5f;

        Spline::SplinePoint key(float time, const Vec3d& position, uint32_t interpolation = Spline::Linear)
        {
            Spline::SplinePoint p;
            p.time = time;
            p.position = position;
            p.interpolation = interpolation;
            return p;
        }

        Spline keysAt(std::initializer_list<float> times)
        {
            Spline s;
            for (float t : times)
                s.addSplinePoint(key(t, Vec3d(t, 0, 0)), true);
            return s;
        }

        void expectTimes(const Spline& s, const std::vector<float>& times, const char* what)
        {
            ASSERT_EQ(s.GetNumPoints(), times.size()) << what;
            uint32_t i = 0;
            for (float t : times)
                EXPECT_FLOAT_EQ(s.getTimeAt(i++), t) << what << " #" << i;
        }

        void expectNear(const Vec3d& got, const Vec3d& want, float eps, const char* what)
        {
            EXPECT_NEAR(got.x(), want.x(), eps) << what;
            EXPECT_NEAR(got.y(), want.y(), eps) << what;
            EXPECT_NEAR(got.z(), want.z(), eps) << what;
        }
    }

    TEST(MathSpline, LinearEvaluationAndTheEnds)
    {
        Spline s;
        s.addSplinePoint(key(0.0f, Vec3d(0, 0, 0)), true);
        s.addSplinePoint(key(2.0f, Vec3d(2, 4, 6)), true);
        struct Case
        {
            float time;
            Vec3d want;
            bool result;
        };
        const Case cases[] = {
            {1.0f, Vec3d(1, 2, 3), true},
            {0.0f, Vec3d(0, 0, 0), true},
            {2.0f, Vec3d(2, 4, 6), true},
            {5.0f, Vec3d(2, 4, 6), true},   // after the last key: the last key
            {-1.0f, Vec3d(0, 0, 0), false}, // before the first key: the first key, refused
        };
        for (const Case& c : cases)
        {
            Vec3d out(9, 9, 9);
            EXPECT_EQ(s.GetInterpolatedAtTime(out, c.time), c.result) << c.time;
            expectNear(out, c.want, kEps, "linear");
        }

        // The narrow overloads write only their own axes.
        float x = 0.0f;
        EXPECT_TRUE(s.GetInterpolatedAtTime(x, 0.5f));
        EXPECT_NEAR(x, 0.5f, kEps);
        Vec2d xy;
        EXPECT_TRUE(s.GetInterpolatedAtTime(xy, 0.5f));
        EXPECT_TRUE(xy.IsEqual(Vec2d(0.5f, 1.0f), kEps));

        Spline empty;
        Vec3d out(9, 9, 9);
        EXPECT_FALSE(empty.GetInterpolatedAtTime(out, 1.0f));
        EXPECT_EQ(out, Vec3d::Zero);
    }

    TEST(MathSpline, LoopModes)
    {
        // x of the evaluation is the (looped) time.
        struct Case
        {
            uint32_t mode;
            float duration;
            float time;
            float x;
        };
        const Case cases[] = {
            {Spline::LoopPingPong, 2.0f, 3.0f, 1.0f},  // 1.5 loops, odd: 2 - 1
            {Spline::LoopPingPong, 2.0f, 5.0f, 1.0f},  // 2.5 loops, even: 5 mod 2
            {Spline::LoopPingPong, 2.0f, 2.5f, 1.5f},
            {Spline::LoopRepeat, 2.0f, 3.0f, 1.0f},
            {Spline::LoopRepeat, 2.0f, 4.5f, 0.5f},
            {Spline::LoopRepeat, 2.0f, 2.0f, 2.0f},   // not beyond the duration: no loop
            {Spline::LoopRepeat, 0.0f, 3.0f, 2.0f},   // no duration: no loop
            {Spline::LoopNone, 2.0f, 3.0f, 2.0f},
            {Spline::LoopPingPong, 2.0f, 3.0e10f, 0.0f}, // a quotient too large for an int stays defined
        };
        for (const Case& c : cases)
        {
            Spline s = keysAt({0.0f, 2.0f});
            s.setLoopMode(c.mode);
            s.setDuration(c.duration);
            Vec3d out;
            EXPECT_TRUE(s.GetInterpolatedAtTime(out, c.time));
            EXPECT_NEAR(out.x(), c.x, kEps) << "mode " << c.mode << " time " << c.time;
        }
    }

    TEST(MathSpline, SegmentSearchBiasPicksTheKeyAtTheTime)
    {
        // A constant key between two linear ones shows which segment each time lands in.
        Spline s;
        s.addSplinePoint(key(0.0f, Vec3d(0, 0, 0)), true);
        s.addSplinePoint(key(1.0f, Vec3d(10, 0, 0), Spline::Constant), true);
        s.addSplinePoint(key(2.0f, Vec3d(20, 0, 0)), true);
        struct Case
        {
            float time;
            float x;
        };
        const Case cases[] = {
            {0.5f, 5.0f},
            {1.0f, 10.0f},
            {0.999995f, 10.0f}, // just short of the key: the bias already selects it
            {1.5f, 10.0f},
            {1.999995f, 20.0f}, // the constant segment gives way to the next key
        };
        for (const Case& c : cases)
        {
            Vec3d out;
            EXPECT_TRUE(s.GetInterpolatedAtTime(out, c.time));
            EXPECT_NEAR(out.x(), c.x, kEps) << c.time;
        }
    }

    TEST(MathSpline, CurvedInterpolations)
    {
        // Catmull-Rom through x = t^2 at t = 0..3: the inner segment reproduces the parabola,
        // the end segments use their end key twice.
        Spline catmull;
        for (float t : {0.0f, 1.0f, 2.0f, 3.0f})
            catmull.addSplinePoint(key(t, Vec3d(t * t, 0, 0), Spline::CatmullRom), true);

        // Value handles: x control points 0, 1, 3, 4 over keys at 0 s and 2 s.
        Spline bezier;
        Spline::SplinePoint b0 = key(0.0f, Vec3d(0, 0, 0), Spline::Bezier);
        b0.outValue = Vec3d(1, 0, 0);
        Spline::SplinePoint b1 = key(2.0f, Vec3d(4, 0, 0));
        b1.inValue = Vec3d(1, 0, 0);
        bezier.addSplinePoint(b0, true);
        bezier.addSplinePoint(b1, true);

        // Time handles per axis, keys at 10 s and 13 s (the curve is solved at the absolute time):
        // x: times 10, 11, 12, 13 and values 0, 0, 6, 6; y: values 0, 2, 4, 6; z stays 0.
        Spline timed;
        Spline::SplinePoint t0 = key(10.0f, Vec3d(0, 0, 0), Spline::BezierTimed);
        t0.outValue = Vec3d(0, 2, 0);
        Spline::SplinePoint t1 = key(13.0f, Vec3d(6, 6, 0));
        t1.inValue = Vec3d(0, 2, 0);
        timed.addSplinePoint(t0, true);
        timed.addSplinePoint(t1, true);

        struct Case
        {
            const Spline* spline;
            float time;
            Vec3d want;
        };
        const Case cases[] = {
            {&catmull, 1.5f, Vec3d(2.25f, 0, 0)},
            {&catmull, 2.5f, Vec3d(6.6875f, 0, 0)},
            {&catmull, 0.5f, Vec3d(0.3125f, 0, 0)},
            {&bezier, 1.0f, Vec3d(2.0f, 0, 0)},
            {&bezier, 0.5f, Vec3d(0.90625f, 0, 0)},
            {&timed, 11.5f, Vec3d(3.0f, 3.0f, 0)},
            {&timed, 10.75f, Vec3d(0.9375f, 1.5f, 0)},
        };
        for (const Case& c : cases)
        {
            Vec3d out(9, 9, 9);
            EXPECT_TRUE(c.spline->GetInterpolatedAtTime(out, c.time));
            expectNear(out, c.want, 1e-4f, "curved");
        }

        // An unknown type leaves the output alone.
        Spline odd;
        odd.addSplinePoint(key(0.0f, Vec3d(0, 0, 0), 7), true);
        odd.addSplinePoint(key(1.0f, Vec3d(1, 1, 1)), true);
        Vec3d out(9, 9, 9);
        EXPECT_TRUE(odd.GetInterpolatedAtTime(out, 0.5f));
        EXPECT_EQ(out, Vec3d(9, 9, 9));
    }

    TEST(MathSpline, IdsAndCopies)
    {
        Spline s;
        s.addSplinePoint(key(0.0f, Vec3d::Zero), true);
        Spline::SplinePoint own = key(1.0f, Vec3d::Zero);
        own.id = 5;
        s.addSplinePoint(own, false);
        s.addSplinePoint(key(2.0f, Vec3d::Zero), true);
        EXPECT_EQ(s.getSplinePointAt(0).id, 0);
        EXPECT_EQ(s.getSplinePointAt(1).id, 5);
        EXPECT_EQ(s.getSplinePointAt(2).id, 6);
        EXPECT_EQ(s.getNextId(), 7);
        EXPECT_FLOAT_EQ(s.getInvPointCount(), 1.0f / 3.0f);
        EXPECT_EQ(s.GetNthPoint(3), nullptr);
        EXPECT_EQ(s.GetNthPoint(-1), nullptr);

        const Spline copy(s);
        EXPECT_EQ(copy.getNextId(), 0);
        EXPECT_EQ(copy.GetNumPoints(), 3u);
        EXPECT_EQ(copy.getSplinePointAt(2).id, 6);

        // Loading continues the counter.
        s.postLoad(1920, 1080);
        EXPECT_EQ(s.getSplinePointAt(0).id, 7);
        EXPECT_EQ(s.getSplinePointAt(2).id, 9);
    }

    TEST(MathSpline, PostLoadAddsOffsetsOnlyOnDoubleWideScreens)
    {
        struct Case
        {
            uint32_t width;
            uint32_t height;
            bool added;
        };
        const Case cases[] = {
            {2048, 1024, true}, {3000, 1000, true}, {1920, 1080, false}, {2047, 1024, false}, {100, 0, false},
        };
        for (const Case& c : cases)
        {
            Spline s;
            Spline::SplinePoint p = key(0.0f, Vec3d(1, 2, 3));
            p.screenRatioOffset = Vec3d(10, 20, 30);
            s.addSplinePoint(p, false);
            s.postLoad(c.width, c.height);
            EXPECT_EQ(s.getSplinePointAt(0).position, c.added ? Vec3d(11, 22, 33) : Vec3d(1, 2, 3))
                << c.width << "x" << c.height;
        }
    }

    TEST(MathSpline, EditingTimes)
    {
        Spline crop = keysAt({0, 1, 2, 3, 4});
        EXPECT_TRUE(crop.cropPoints(1, 3, 10.0f));
        expectTimes(crop, {11, 12}, "crop");
        EXPECT_FALSE(crop.cropPoints(1, 1, 0.0f));
        EXPECT_FALSE(crop.cropPoints(0, 3, 0.0f)); // past the count
        expectTimes(crop, {11, 12}, "refused crop");

        Spline shift = keysAt({0, 1, 2});
        shift.shiftTimes(1.0f, 0.5f);
        expectTimes(shift, {0, 1.5f, 2.5f}, "shift");

        Spline removed = keysAt({0, 1, 2, 3, 4});
        removed.removeTimeRange(1.0f, 2.0f);
        expectTimes(removed, {0, 1, 2}, "remove");
        EXPECT_FLOAT_EQ(removed.getSplinePointAt(1).position.x(), 3.0f); // the key from 3 s
    }

    TEST(MathSpline, SplitAtTime)
    {
        struct Case
        {
            float t;
            std::vector<float> first;
            std::vector<float> second;
        };
        const Case cases[] = {
            {1.0f, {0, 1}, {0, 1}}, // a key on the split time goes to both halves
            {1.5f, {0, 1}, {0.5f}},
            {0.0f, {0}, {0, 1, 2}},
            {5.0f, {0, 1, 2}, {0}}, // nothing after: the last key alone, at 0
        };
        for (const Case& c : cases)
        {
            Spline first = keysAt({0, 1, 2});
            Spline second = first;
            EXPECT_TRUE(first.splitAtTime(&second, c.t));
            expectTimes(first, c.first, "first half");
            expectTimes(second, c.second, "second half");
        }

        Spline s = keysAt({0, 1});
        Spline empty;
        EXPECT_FALSE(s.splitAtTime(nullptr, 0.5f));
        EXPECT_FALSE(s.splitAtTime(&s, 0.5f));
        EXPECT_FALSE(empty.splitAtTime(&s, 0.5f));
        expectTimes(s, {0, 1}, "refused split");
    }
}
