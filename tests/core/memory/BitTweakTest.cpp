#include "core/memory/BitTweak.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(BitTweakTest, GetCeilPow2GivesTheSmallestPowerOfTwoAtOrAbove)
    {
        struct Case
        {
            uint32_t value;
            uint32_t pow2;
        };
        const Case cases[] = {
            {0, 0},           {1, 1},           {2, 2},
            {3, 4},           {640, 1024},      {1136, 2048},
            {1024, 1024},     {1025, 2048},     {0x80000000u, 0x80000000u},
            {0x80000001u, 0}, {0xFFFFFFFFu, 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(BitTweak::GetCeilPow2(c.value), c.pow2) << c.value;
    }
}
