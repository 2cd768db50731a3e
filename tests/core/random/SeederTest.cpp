#include "core/random/Seeder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    using TYG::Seeder;

    TEST(SeederTest, SequenceFromSeedZeroMatchesTheLcg)
    {
        // state = state * 1664525 + 1013904223 (mod 2^32), starting at the seed.
        const uint32_t expected[] = {1013904223u, 1196435762u, 3519870697u};
        Seeder s(0);
        for (uint32_t value : expected)
            EXPECT_EQ(value, s.GetU32());

        Seeder f(0);
        EXPECT_EQ(float(1013904223u >> 9) / 8388608.0f, f.GetFloat());
        EXPECT_NEAR(0.2360679f, Seeder(0).GetFloat(), 1e-6f);
    }

    TEST(SeederTest, SetSeedTakesEffectOnlyAtReset)
    {
        Seeder s(0);
        s.GetU32();
        s.SetSeed(12345);
        EXPECT_EQ(1196435762u, s.GetU32()); // still the seed-0 sequence
        s.Reset();
        EXPECT_EQ(12345u * 1664525u + 1013904223u, s.GetU32());

        Seeder copy = s; // a copy forks the sequence
        EXPECT_EQ(s.GetU32(), copy.GetU32());
    }

    TEST(SeederTest, RangedDrawsUseOneDrawEach)
    {
        struct Case
        {
            uint32_t min;
            uint32_t max;
            uint32_t modulo; // 0: the raw draw
        };
        const Case cases[] = {
            {0, 9, 10}, {5, 6, 2}, {100, 0xFFFFFFFFu, 0xFFFFFFFFu - 100}, {0, 0xFFFFFFFFu, 0xFFFFFFFFu}};
        for (const Case& c : cases)
        {
            Seeder s(77);
            Seeder ref(77);
            const uint32_t raw = ref.GetU32();
            const uint32_t expected = c.min + (c.modulo == 0 ? raw : raw % c.modulo);
            EXPECT_EQ(expected, s.GetU32(c.min, c.max)) << c.min << ".." << c.max;
            EXPECT_EQ(ref.getState(), s.getState());
        }

        Seeder s(77);
        EXPECT_EQ(Seeder(77).GetU32(), s.GetU32(0u)); // n = 0 gives the raw draw
        EXPECT_EQ(7u, s.GetU32(7u, 7u));
        EXPECT_EQ(Seeder(77).GetU32(), s.getState()); // min = max draws nothing

        for (uint32_t seed = 0; seed < 2000; ++seed)
            ASSERT_NE(0xFFFFFFFFu, Seeder(seed).GetU32(0u, 0xFFFFFFFFu));
    }

    TEST(SeederTest, FloatDraws)
    {
        Seeder s(9);
        Seeder ref(9);
        const float r = ref.GetFloat();
        EXPECT_EQ(r * (2.0f - -3.0f) + -3.0f, s.GetFloat(-3.0f, 2.0f));
        EXPECT_EQ(ref.GetFloat() * 4.0f, s.GetFloat(4.0f));
        EXPECT_EQ(2.5f, s.GetFloat(2.5f, 2.5f));
        ref.GetU32();
        EXPECT_EQ(ref.getState(), s.getState());

        // The largest state maps below 1; every result is a multiple of 2^-23.
        for (uint32_t seed = 0; seed < 1000; ++seed)
        {
            const float v = Seeder(seed).GetFloat();
            ASSERT_GE(v, 0.0f);
            ASSERT_LT(v, 1.0f);
            ASSERT_EQ(v * 8388608.0f, float(int32_t(v * 8388608.0f)));
        }
    }

    TEST(SeederTest, GetBoolIsTrueFromResidue1025)
    {
        for (uint32_t seed = 0; seed < 4096; ++seed)
        {
            const uint32_t residue = Seeder(seed).GetU32() % 2048;
            ASSERT_EQ(residue >= 1025, Seeder(seed).GetBool()) << seed;
        }
    }

    TEST(SeederTest, UnseededDrawsStayInRange)
    {
        for (int i = 0; i < 200; ++i)
        {
            ASSERT_LT(Seeder::GetUnseededU32(0, 5), 5u);
            const uint32_t v = Seeder::GetUnseededU32(10, 20);
            ASSERT_GE(v, 10u);
            ASSERT_LT(v, 20u);
            ASSERT_EQ(42u, Seeder::GetUnseededU32(42, 42));
            ASSERT_LT(Seeder::GetUnseededU32(0, 0xFFFFFFFFu), 0xFFFFFFFFu);
        }
    }

    TEST(SeederTest, SharedSeederIsOneObject)
    {
        Seeder* shared = Seeder::getSharedSeeder();
        ASSERT_NE(nullptr, shared);
        EXPECT_EQ(shared, Seeder::getSharedSeeder());
    }
}
