#include "core/math/PerlinNoise.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::PerlinNoise;

    TEST(PerlinNoiseTest, Noise1DReferenceValues)
    {
        // Worked from the reference permutation (perm[0..6] = 151 160 137 91 90 15 131, perm[255] = 180),
        // Grad in 1D: hash & 15 below 8 gives +-x (negated on bit 0), above 7 gives 0 (except 12 and 14).
        struct Case
        {
            float x;
            float value;
        };
        const Case cases[] = {
            {0.5f, -0.5f},           // X 0: h 7 -> -0.5, h 0 -> 0.5 - 1; u = 0.5
            {-0.5f, 0.5f},           // floor -1: X 255, h 4 -> 0.5; then perm[256] = 151, h 7 -> 0.5
            {1.25f, 0.22412109375f}, // X 1: h 0 -> 0.25, h 9 -> 0; u = 0.103515625
            {5.5f, 0.25f},           // X 5: h 15 -> 0, h 3 -> 0.5; u = 0.5
            {0.0f, 0.0f},
            {1.0f, 0.0f},
            {7.0f, 0.0f},
            {-3.0f, 0.0f},
            {300.0f, 0.0f},
        };
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(c.value, PerlinNoise::Noise1D(c.x)) << "x = " << c.x;

        EXPECT_EQ(0.5f, PerlinNoise::Fade(0.5f));
        EXPECT_EQ(0.0f, PerlinNoise::Noise1D(1e12f)); // far past the int range: whole, so 0
    }

    TEST(PerlinNoiseTest, TranslationComesFromACopyOfTheSeeder)
    {
        // Seed 0 draws 1013904223, 1196435762, 3519870697; a float keeps the upper 23 bits.
        const uint32_t draws[] = {1013904223u, 1196435762u, 3519870697u};
        PerlinNoise noise;
        for (uint32_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(float(draws[axis] >> 9) / 8388608.0f * 1.0f * 1000.0f, noise.getTranslation(axis));

        noise.SetFrequency(2.0f);
        EXPECT_EQ(float(draws[0] >> 9) / 8388608.0f * 2.0f * 1000.0f, noise.getTranslation(0));
        EXPECT_EQ(0u, noise.getSeeder().getState()); // the stored seeder did not advance
    }

    TEST(PerlinNoiseTest, Get1DSumsOctaves)
    {
        PerlinNoise one;
        one.SetNbOctave(1);
        const float tx = one.getTranslation(0);
        for (float x : {0.0f, 0.3f, 1.7f, -2.2f})
            EXPECT_EQ(PerlinNoise::Noise1D(x + tx), one.Get1D(x));

        // Defaults: four octaves, persistence 0.4; the input is scaled before the offset is added.
        PerlinNoise four;
        four.SetAmplitude(2.0f);
        four.SetTimeScale(0.5f);
        const float x = 3.1f;
        const float base = x * 0.5f + tx;
        const float expected = (PerlinNoise::Noise1D(base) + PerlinNoise::Noise1D(base * 2.0f) * 0.4f +
                                PerlinNoise::Noise1D(base * 4.0f) * 0.4f * 0.4f +
                                PerlinNoise::Noise1D(base * 8.0f) * 0.4f * 0.4f * 0.4f) *
                               2.0f;
        EXPECT_FLOAT_EQ(expected, four.Get1D(x));

        four.SetNbOctave(0);
        EXPECT_EQ(0.0f, four.Get1D(x));
    }

    TEST(PerlinNoiseTest, SeedActsThroughTheNextSetFrequency)
    {
        PerlinNoise a;
        PerlinNoise b;
        a.SetSeed(1234);
        b.SetSeed(1234);
        // The translation is still the seed-0 one.
        EXPECT_EQ(PerlinNoise().Get1D(0.37f), a.Get1D(0.37f));
        EXPECT_EQ(1234u, a.getSeeder().getState());

        a.SetFrequency(1.0f);
        b.SetFrequency(1.0f);
        EXPECT_EQ(a.Get1D(0.37f), b.Get1D(0.37f));
        EXPECT_NE(PerlinNoise().getTranslation(0), a.getTranslation(0));
    }
}
