#include "core/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();

    uint32_t bitsOf(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
}

// The selects decide ties, signed zeros and NaN by which operand is last;
// compare bit patterns so -0 and +0 are told apart.
TEST(MathScalar, SelectsPickOperandsByTheSignOfTheDifference)
{
    struct Case
    {
        const char* what;
        float got;
        float want;
    };
    const Case cases[] = {
        {"Sel(-0, b, c) takes b", TYG::f32_Sel(-0.0f, 1.0f, 2.0f), 1.0f},
        {"Sel(NaN, b, c) takes c", TYG::f32_Sel(kNaN, 1.0f, 2.0f), 2.0f},
        {"Min(0, -0) is the second", TYG::f32_Min(0.0f, -0.0f), -0.0f},
        {"Max(-0, 0) is the first", TYG::f32_Max(-0.0f, 0.0f), -0.0f},
        {"Max(NaN, 1) is the second", TYG::f32_Max(kNaN, 1.0f), 1.0f},
        {"Clamp(NaN, 0, 1) is lo", TYG::f32_Clamp(kNaN, 0.0f, 1.0f), 0.0f},
        {"Clamp with crossed bounds is hi", TYG::f32_Clamp(5.0f, 3.0f, 1.0f), 1.0f},
        {"Clamp inside", TYG::f32_Clamp(0.25f, 0.0f, 1.0f), 0.25f},
        {"Sign(-0) is +1", TYG::f32_Sign(-0.0f), 1.0f},
        {"Sign(-3) is -1", TYG::getSign<float>(-3.0f), -1.0f},
        {"Abs(-0) is +0", TYG::f32_Abs(-0.0f), 0.0f},
        {"Min<float> is f32_Min", TYG::Min<float>(0.0f, -0.0f), -0.0f},
        {"Modulo keeps the sign of x", TYG::f32_Modulo(-7.0f, 3.0f), -1.0f},
        {"Lerp", TYG::f32_Lerp(2.0f, 6.0f, 0.25f), 3.0f},
        {"Interpolate", TYG::Interpolate(2.0f, 6.0f, 0.75f), 5.0f},
        {"InverseInterpolate", TYG::InverseInterpolate(2.0f, 6.0f, 5.0f), 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitsOf(c.got), bitsOf(c.want)) << c.what << ": got " << c.got;

    EXPECT_TRUE(std::isnan(TYG::f32_Min(kNaN, 1.0f)));
    EXPECT_TRUE(std::isinf(TYG::InverseInterpolate(1.0f, 1.0f, 2.0f)));
}

TEST(MathScalar, GenericMinMaxGiveTheSecondOnTies)
{
    struct Tie
    {
        int id;
        bool operator<(const Tie&) const { return false; }
        bool operator>(const Tie&) const { return false; }
    };
    EXPECT_EQ(TYG::Min(Tie{1}, Tie{2}).id, 2);
    EXPECT_EQ(TYG::Max(Tie{1}, Tie{2}).id, 2);
    EXPECT_EQ(TYG::Clamp(7, 0, 5), 5);
    EXPECT_EQ(TYG::Clamp(-1.5, 0.0, 5.0), 0.0);
    int a = 1, b = 2;
    TYG::Swap(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}
