#pragma once

#include <cstdint>

namespace TYG
{
    // In data 0, 1 and 2 select a metronome (the manager below keeps only the first); 3 is unused.
    enum MetronomeType : uint32_t
    {
        METRONOME_DEFAULT = 0,
        METRONOME_COUNT = 1,
        MetronomeType_None = 4, // no metronome: the sound events' default, never an index
    };

    /// Keeps the music-synchronised beats. Least form: no beats; only the pause flags are kept.
    class MetronomeManager
    {
    public:
        MetronomeManager();
        ~MetronomeManager();
        MetronomeManager(const MetronomeManager&) = delete;
        MetronomeManager& operator=(const MetronomeManager&) = delete;

        void update(MetronomeType type, float dt);
        /// An unknown type reads as paused.
        bool isPaused(MetronomeType type) const;
        void pause(MetronomeType type);
        void resume(MetronomeType type);

    private:
        bool m_paused[METRONOME_COUNT] = {};
    };
}
