#include "core/math/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TYG::test::angle_test
{
    using TYG::Angle;

    namespace
    {
        const float kPi = 3.1415927f;
        const float kTwoPi = 6.2831855f;
        const float kDeg = 0.017453292f;
    }

    TEST(MathAngle, CanonizeIntoMinusPiExclusivePiInclusive)
    {
        struct Case
        {
            float in;
            float want;
        };
        const Case cases[] = {
            {0.5f, 0.5f},
            {-kPi, kPi},
            {kPi, kPi},
            {3.0f * kPi, kPi},
            {1.5f * kPi, -0.5f * kPi},
            {7.0f, 7.0f - kTwoPi},
            {-kTwoPi, -0.0f},
            {-4.0f, kTwoPi - 4.0f},
        };
        for (const Case& c : cases)
        {
            const float got = TYG::canonizeAngle(c.in);
            EXPECT_NEAR(got, c.want, 2e-6f) << c.in;
            EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.in;
        }
        EXPECT_EQ(TYG::canonizeAngle(-kPi), kPi); // exact: 2pi is exactly twice pi in float
    }

    TEST(MathAngle, ShortestDeltaCrossesZero)
    {
        struct Case
        {
            float fromDeg, toDeg, wantDeg;
        };
        const Case cases[] = {
            {350.0f, 10.0f, 20.0f},
            {10.0f, 350.0f, -20.0f},
            {90.0f, -90.0f, 180.0f},
            {-170.0f, 170.0f, -20.0f},
            {720.0f, 30.0f, 30.0f},
        };
        for (const Case& c : cases)
        {
            EXPECT_NEAR(TYG::getShortestAngleDelta(c.fromDeg * kDeg, c.toDeg * kDeg), c.wantDeg * kDeg, 1e-5f)
                << c.fromDeg << " -> " << c.toDeg;
            EXPECT_NEAR(Angle::GetShortestDif(Angle(true, c.fromDeg), Angle(true, c.toDeg)).Radians(), c.wantDeg * kDeg,
                        1e-5f);
        }
    }

    // Results are the values passed in, bit for bit, never normalised.
    TEST(MathAngle, ClampIntoAnArcThatMayCrossZero)
    {
        struct Case
        {
            float angleDeg, minDeg, maxDeg;
            enum Which { Input, Min, Max } want;
        };
        const Case cases[] = {
            {5.0f, 350.0f, 10.0f, Case::Input},
            {365.0f, 350.0f, 10.0f, Case::Input},
            {90.0f, 350.0f, 10.0f, Case::Max},
            {300.0f, 350.0f, 10.0f, Case::Min},
            {10.0f, 350.0f, 10.0f, Case::Max},  // the max end lies outside
            {350.0f, 350.0f, 10.0f, Case::Input},
            {-100.0f, 30.0f, 30.0f, Case::Input}, // equal bounds clamp nothing
            {500.0f, 30.0f, 30.0f, Case::Input},
            {50.0f, 0.0f, 90.0f, Case::Input},
            {100.0f, 0.0f, 90.0f, Case::Max},
            {-20.0f, 0.0f, 90.0f, Case::Min},
        };
        for (const Case& c : cases)
        {
            const Angle angle(true, c.angleDeg), min(true, c.minDeg), max(true, c.maxDeg);
            const Angle want = c.want == Case::Input ? angle : c.want == Case::Min ? min : max;
            EXPECT_EQ(TYG::clampAngle(angle, min, max).Radians(), want.Radians())
                << c.angleDeg << " in [" << c.minDeg << ", " << c.maxDeg << "]";
        }
        // Exactly as far from both bounds (in float too): max wins.
        EXPECT_EQ(TYG::clampAngle(Angle(kPi), Angle(-0.5f), Angle(0.5f)).Radians(), 0.5f);
    }

    TEST(MathAngle, SnapLerpAndNormalisations)
    {
        struct Case
        {
            float in;
            float want;
        };
        const Case snaps[] = {{-0.5f * kPi, 1.5f * kPi}, {kTwoPi, 0.0f}, {7.0f * kPi, kPi}, {1.0f, 1.0f}};
        for (const Case& c : snaps)
        {
            Angle a(c.in);
            a.Snap();
            EXPECT_NEAR(a.Radians(), c.want, 4e-6f) << c.in;
        }

        EXPECT_NEAR(Angle::Lerp(0.5f, Angle(true, 350.0f), Angle(true, 10.0f)).Radians(), 360.0f * kDeg, 1e-5f);
        EXPECT_NEAR(Angle::Lerp(0.25f, Angle(true, 10.0f), Angle(true, 350.0f)).Radians(), 5.0f * kDeg, 1e-5f);

        const Case twoPi[] = {{-0.5f, kTwoPi - 0.5f}, {kTwoPi, 0.0f}, {13.0f, 13.0f - 2.0f * kTwoPi}, {0.0f, 0.0f}};
        for (const Case& c : twoPi)
        {
            float v = c.in;
            TYG::NormalizeAngle2PI(v);
            EXPECT_NEAR(v, c.want, 2e-6f) << c.in;
        }
        const Case onePi[] = {{-kPi, -kPi}, {kPi, kPi}, {4.0f, 4.0f - kTwoPi}, {-4.0f, kTwoPi - 4.0f}};
        for (const Case& c : onePi)
        {
            float v = c.in;
            TYG::NormalizeAnglePI(v);
            EXPECT_EQ(v, c.want) << c.in;
        }
        EXPECT_TRUE(Angle(true, 90.0f).ToVector().IsEqual(TYG::Vec2d(0.0f, 1.0f), 1e-6f));
        EXPECT_EQ((-Angle(1.0f)).Radians(), -1.0f);
        EXPECT_EQ(Angle::TwoPi.Radians(), 2.0f * Angle::Pi.Radians());
    }

    // Stepping by whole turns cannot move such values; they must still end in range.
    TEST(MathAngle, HugeAndInfiniteInputsEnd)
    {
        const float inputs[] = {1e30f, -1e30f, 134217728.0f, -3e8f, 2e6f, std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
        for (float in : inputs)
        {
            float a = in;
            TYG::NormalizeAngle2PI(a);
            float b = in;
            TYG::NormalizeAnglePI(b);
            if (std::isinf(in))
            {
                EXPECT_TRUE(std::isnan(a) && std::isnan(b)) << in;
                continue;
            }
            EXPECT_TRUE(a >= 0.0f && a < kTwoPi) << in << " -> " << a;
            EXPECT_TRUE(b >= -kPi && b <= kPi) << in << " -> " << b;
        }
        float nan = std::numeric_limits<float>::quiet_NaN();
        TYG::NormalizeAngle2PI(nan);
        EXPECT_TRUE(std::isnan(nan));
        EXPECT_TRUE(std::isnan(TYG::canonizeAngle(std::numeric_limits<float>::infinity())));
        EXPECT_EQ(TYG::clampAngle(Angle(1.0f), Angle(1e30f), Angle(1e30f)).Radians(), 1.0f);
    }

    // The animation's turning convention: (x, y) turned by a is (x c + y s, y c - x s).
    TEST(MathAngle, AnimationTurnsClockwiseAndMeasuresTheOtherWay)
    {
        struct Case
        {
            TYG::Vec2d v;
            float a;
            TYG::Vec2d want;
        };
        const Case turns[] = {
            {{1.0f, 0.0f}, 0.5f * kPi, {0.0f, -1.0f}},
            {{0.0f, 1.0f}, 0.5f * kPi, {1.0f, 0.0f}},
            {{2.0f, 0.0f}, kPi, {-2.0f, 0.0f}},
            {{3.0f, 4.0f}, 0.0f, {3.0f, 4.0f}},
            {{1.0f, 1.0f}, -0.25f * kPi, {0.0f, 1.4142135f}},
        };
        for (const Case& c : turns)
        {
            const TYG::Vec2d got = TYG::AddAngleBTW(c.v, c.a);
            EXPECT_TRUE(got.IsEqual(c.want, 2e-6f)) << c.a << ": " << got.x() << ", " << got.y();
            // The same turn from a precomputed (cos, sin), also in place.
            TYG::Vec2d inPlace = c.v;
            TYG::FillAngleBTWCosSin(inPlace, inPlace, TYG::Vec2d(std::cos(c.a), std::sin(c.a)));
            EXPECT_TRUE(inPlace.IsEqual(c.want, 2e-6f)) << c.a;
            // Measuring the turned vector against the original answers minus the turn,
            // whatever the lengths.
            if (c.a != 0.0f && c.a != kPi)
            {
                EXPECT_NEAR(TYG::GetAngleBTWNormalized(got * 3.0f, c.v), -c.a, 2e-6f) << c.a;
            }
        }
        EXPECT_EQ(TYG::Turn90(TYG::Vec2d(2.0f, 5.0f)), TYG::Vec2d(5.0f, -2.0f));
        EXPECT_NEAR(TYG::GetAngleBTWNormalized(TYG::Vec2d(0.0f, -1.0f), TYG::Vec2d(1.0f, 0.0f)), -0.5f * kPi, 1e-7f);

        const struct
        {
            float in;
            float want;
        } normalised[] = {{7.0f, 7.0f - kTwoPi}, {-4.0f, -4.0f + kTwoPi}, {20.0f, ((20.0f - kTwoPi) - kTwoPi) - kTwoPi},
                          {kPi, kPi}, {-kPi, -kPi}};
        for (const auto& c : normalised)
        {
            float v = c.in;
            TYG::NormalizeAnglePI(v);
            EXPECT_EQ(v, c.want) << c.in;
        }
    }

    TEST(MathAngle, CircleIntersectionsMeetTouchOrMiss)
    {
        struct Case
        {
            float x1, y1, r1, x2, y2, r2;
            bool meet;
            TYG::Vec2d p1, p2;
        };
        const Case cases[] = {
            {0, 0, 5, 0, 8, 5, true, {-3, 4}, {3, 4}},
            {0, 0, 5, 0, 11, 5, false, {}, {}},
            {0, 0, 5, 0, 10, 5, true, {0, 5}, {0, 5}},       // touching: one point twice
            {1, 2, 5, 1, -6, 5, true, {-2, -2}, {4, -2}},     // moved, second centre below
            {0, 0, 5, 8, 0, 5, true, {4, -3}, {4, 3}},        // same height: solved along x
            {0, 0, 5, 0, 0, 5, false, {}, {}},                // same centre
            {0, 0, 1, 0, 1, 5, false, {}, {}},                // one inside the other
        };
        for (const Case& c : cases)
        {
            const TYG::Vec2d marker(-77.0f, -77.0f);
            TYG::Vec2d p1 = marker;
            TYG::Vec2d p2 = marker;
            EXPECT_EQ(TYG::getCircleIntersections(p1, p2, c.x1, c.y1, c.r1, c.x2, c.y2, c.r2), c.meet)
                << c.x2 << ", " << c.y2;
            if (!c.meet)
            {
                EXPECT_EQ(p1, marker);
                EXPECT_EQ(p2, marker);
                continue;
            }
            EXPECT_TRUE(p1.IsEqual(c.p1, 1e-4f)) << p1.x() << ", " << p1.y();
            EXPECT_TRUE(p2.IsEqual(c.p2, 1e-4f)) << p2.x() << ", " << p2.y();
        }
    }
}
