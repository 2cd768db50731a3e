#pragma once

#include <cstdint>

namespace TYG
{
    /// Small deterministic generator (the Numerical Recipes quick LCG). A value
    /// type: copying it forks the sequence. Draws are const and still advance
    /// the state; nothing is locked.
    class Seeder
    {
    public:
        explicit Seeder(uint32_t seed = 0) : m_seed(seed), m_state(seed) {}

        /// Takes effect at the next Reset(); draws meanwhile continue the old sequence.
        void SetSeed(uint32_t seed) { m_seed = seed; }
        void Reset() { m_state = m_seed; }
        uint32_t getSeed() const { return m_seed; }
        uint32_t getState() const { return m_state; }

        uint32_t GetU32() const
        {
            m_state = m_state * 1664525u + 1013904223u;
            return m_state;
        }
        /// The draw modulo n; n = 0 gives the raw draw.
        uint32_t GetU32(uint32_t n) const
        {
            const uint32_t r = GetU32();
            return n == 0 ? r : r % n;
        }
        /// In [min, max]; min = max draws nothing; max = 0xFFFFFFFF gives [min, max - 1].
        uint32_t GetU32(uint32_t min, uint32_t max) const;
        /// In [0, 1), a multiple of 2^-23.
        float GetFloat() const;
        float GetFloat(float max) const { return GetFloat() * max; }
        /// In [min, max) (or (max, min] when crossed), in single precision.
        float GetFloat(float min, float max) const { return GetFloat() * (max - min) + min; }
        /// True for draws whose residue modulo 2048 is 1025 or more: slightly less than half.
        bool GetBool() const { return GetU32(2048) > 1024; }

        /// From rand(), which the engine never seeds: in [min, max) for min < max, min for min = max.
        static uint32_t GetUnseededU32(uint32_t min, uint32_t max);
        /// Process-wide seeder, seeded from the clock on first use; never null.
        static Seeder* getSharedSeeder();

    private:
        uint32_t m_seed;
        mutable uint32_t m_state;
    };
}
