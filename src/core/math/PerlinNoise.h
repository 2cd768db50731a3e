#pragma once

#include "core/random/Seeder.h"

#include <cstdint>

namespace TYG
{
    /// Fractal sum of one-dimensional improved Perlin noise, shifted by a
    /// per-seed random offset so that generators with other seeds do not move
    /// in step. Sampled with a running time.
    class PerlinNoise
    {
    public:
        PerlinNoise();

        /// Also recomputes the translation, which scales with the frequency.
        void SetFrequency(float f);
        void SetPersistence(float p) { m_persistence = p; }
        void SetNbOctave(int32_t n) { m_nbOctave = n; }
        void SetAmplitude(float a) { m_amplitude = a; }
        void SetTimeScale(float s) { m_timeScale = s; }
        /// Restarts the seeder; the translation keeps its old value until the next SetFrequency.
        void SetSeed(uint32_t s);
        /// Three draws from a copy of the seeder (the stored one does not advance), times frequency × 1000.
        void PreComputeTranslation();

        float getFrequency() const { return m_frequency; }
        float getPersistence() const { return m_persistence; }
        int32_t getNbOctave() const { return m_nbOctave; }
        float getAmplitude() const { return m_amplitude; }
        float getTimeScale() const { return m_timeScale; }
        float getTranslation(uint32_t axis) const { return m_translation[axis]; }
        const Seeder& getSeeder() const { return m_seeder; }

        /// Sum of nbOctave octaves at (x × timeScale + translation.x), times amplitude; 0 for nbOctave <= 0.
        float Get1D(float x) const;
        float get(float x) const { return Get1D(x); }

        /// One octave; 0 at every whole number.
        static float Noise1D(float x);
        static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
        static float Lerp(float t, float a, float b) { return a + t * (b - a); }
        static float Grad(int32_t hash, float x, float y, float z);

    private:
        float m_frequency;
        float m_persistence;
        int32_t m_nbOctave;
        float m_amplitude;
        float m_timeScale;
        uint32_t m_reserved; // kept for the record's layout; nothing reads it
        Seeder m_seeder;
        float m_translation[3]; // only x is used in one dimension
    };
}
