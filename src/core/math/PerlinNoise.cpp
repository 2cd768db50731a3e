#include "core/math/PerlinNoise.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        // The reference permutation of improved noise, twice in a row so that X + 1 needs no wrap.
        constexpr int32_t kPermutation[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
            69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
            94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
            171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
            60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
            1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
            164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
            255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
            119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
            19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
            238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
            181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
            222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

        struct PermutationTable
        {
            int32_t values[512];
            constexpr PermutationTable() : values()
            {
                for (int32_t i = 0; i < 512; ++i)
                    values[i] = kPermutation[i & 255];
            }
        };
        constexpr PermutationTable kPerm;
    }

    PerlinNoise::PerlinNoise()
        : m_frequency(1.0f), m_persistence(0.4f), m_nbOctave(4), m_amplitude(1.0f), m_timeScale(1.0f), m_reserved(0),
          m_seeder(0), m_translation{0.0f, 0.0f, 0.0f}
    {
        PreComputeTranslation();
    }

    void PerlinNoise::SetFrequency(float f)
    {
        m_frequency = f;
        PreComputeTranslation();
    }

    void PerlinNoise::SetSeed(uint32_t s)
    {
        m_seeder.SetSeed(s);
        m_seeder.Reset();
    }

    void PerlinNoise::PreComputeTranslation()
    {
        const Seeder copy = m_seeder;
        for (float& t : m_translation)
            t = copy.GetFloat() * m_frequency * 1000.0f;
    }

    float PerlinNoise::Grad(int32_t hash, float x, float y, float z)
    {
        const int32_t h = hash & 15;
        const float u = h < 8 ? x : y;
        const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
    }

    float PerlinNoise::Noise1D(float x)
    {
        const float fl = std::floor(x);
        // Past the int range x is a whole float, so xf is 0 and X no longer matters.
        const int32_t X = std::fabs(fl) < 2147483648.0f ? int32_t(fl) & 255 : 0;
        const float xf = x - fl;
        const float u = Fade(xf);
        const float g0 = Grad(kPerm.values[X], xf, 0.0f, 0.0f);
        const float g1 = Grad(kPerm.values[X + 1], xf - 1.0f, 0.0f, 0.0f);
        return Lerp(u, g0, g1);
    }

    float PerlinNoise::Get1D(float x) const
    {
        x *= m_timeScale;
        const float offset = m_translation[0];
        float sum = 0.0f;
        float weight = 1.0f;
        float f = m_frequency;
        for (int32_t octave = 0; octave < m_nbOctave; ++octave)
        {
            sum += Noise1D((x + offset) * f) * weight;
            f *= 2.0f;
            weight *= m_persistence;
        }
        return sum * m_amplitude;
    }
}
