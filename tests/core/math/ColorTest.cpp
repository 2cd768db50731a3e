#include "core/math/Color.h"
#include "core/math/ColorInteger.h"

#include <gtest/gtest.h>

#include <cmath>

using TYG::Color;

TEST(MathColor, PacksWithFactor256ClampedAndTruncated)
{
    struct Case
    {
        Color color; // constructed alpha, red, green, blue
        uint32_t packed;
    };
    const Case cases[] = {
        {Color(1.0f, 0.5f, 0.25f, 0.0f), 0xFF004080u},
        {Color(1.0f, 1.0f, 1.0f, 1.0f), 0xFFFFFFFFu},
        {Color(0.5f, 0.5f, 0.5f, 0.5f), 0x80808080u},
        {Color(0.0f, 1.5f, -0.2f, 0.99609375f), 0x00FF00FFu}, // 255/256 already packs to 255
        {Color(0.0f, 0.0039f, NAN, 0.0f), 0x00000000u},         // NaN clamps to 0
        {Color(0.1f, 0.2f, 0.3f, 0.4f), 0x19664C33u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color.getAsU32(), c.packed) << std::hex << c.color.getAsU32();
}

TEST(MathColor, UnpacksEachByteTimesInv255)
{
    const Color c(0x80402010u);
    EXPECT_EQ(c.getRed(), 16.0f * 0.003921569f);
    EXPECT_EQ(c.getGreen(), 32.0f * 0.003921569f);
    EXPECT_EQ(c.getBlue(), 64.0f * 0.003921569f);
    EXPECT_EQ(c.getAlpha(), 128.0f * 0.003921569f);

    EXPECT_EQ(Color(0xFF0000FFu), Color(255.0f * 0.003921569f, 255.0f * 0.003921569f, 0.0f, 0.0f));
    const TYG::ColorInteger packed(0xFF0000FFu);
    EXPECT_EQ(packed.toColor(), Color(0xFF0000FFu));
    EXPECT_EQ(packed.getAlpha(), 255.0f * 0.003921569f);
    EXPECT_EQ(TYG::ColorInteger(Color::white()).getAsU32(), 0xFFFFFFFFu);
}

TEST(MathColor, NamedColoursAndArgumentOrder)
{
    struct Case
    {
        const Color& color;
        float r, g, b, a;
    };
    const Case cases[] = {
        {Color::white(), 1, 1, 1, 1},
        {Color::black(), 0, 0, 0, 1},
        {Color::red(), 1, 0, 0, 1},
        {Color::zero(), 0, 0, 0, 0},
        {Color(0.1f, 0.2f, 0.3f, 0.4f), 0.2f, 0.3f, 0.4f, 0.1f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.color.r, c.r);
        EXPECT_EQ(c.color.g, c.g);
        EXPECT_EQ(c.color.b, c.b);
        EXPECT_EQ(c.color.a, c.a);
    }
    EXPECT_EQ(&Color::white(), &Color::white());
    static_assert(sizeof(Color) == 16);
}

TEST(MathColor, InterpolateSnapsNearTheEndsUnlikeTheGenericForm)
{
    const Color a(0.2f, 0.1f, 0.3f, 0.7f);
    const Color b(0.6f, 0.9f, 0.5f, 0.3f);
    EXPECT_EQ(Color::Interpolate(a, b, 0.985f), b);
    EXPECT_EQ(Color::Interpolate(a, b, 0.99f), b);
    EXPECT_EQ(Color::Interpolate(a, b, 0.01f), a);
    const Color mid = Color::Interpolate(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.4f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.4f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);

    EXPECT_NE(TYG::Interpolate(a, b, 0.99f), b);
    EXPECT_FLOAT_EQ(TYG::Interpolate(a, b, 0.25f).r, 0.3f);

    Color m = a;
    m.maddItself(b, 0.5f);
    EXPECT_FLOAT_EQ(m.a, 0.5f);
    EXPECT_FLOAT_EQ(m.b, 0.85f);
}
