#pragma once

#include "sound/Metronome.h"
#include "sound/MetronomeType.h"

#include <cstdint>

namespace TYG
{
    /// Keeps the three music-synchronised metronomes. Metronome 0 plays from construction at
    /// 120 beats per minute, 4 beats per bar, and is advanced by the frame clock; the others play
    /// once started. Per-metronome queries accept METRONOME_0 to METRONOME_2 only.
    class MetronomeManager
    {
    public:
        static constexpr uint32_t kMetronomeCount = 3;

        MetronomeManager();
        ~MetronomeManager();
        MetronomeManager(const MetronomeManager&) = delete;
        MetronomeManager& operator=(const MetronomeManager&) = delete;

        /// Null for a type that is not a metronome.
        Metronome* getMetronome(MetronomeType type);
        const Metronome* getMetronome(MetronomeType type) const;

        /// Advances that metronome by dt seconds unless it is paused or stopped.
        void update(MetronomeType type, float dt);
        /// An unknown type reads as paused.
        bool isPaused(MetronomeType type) const;
        void pause(MetronomeType type);
        void resume(MetronomeType type);

        /// That metronome's own value, no fallback; 0 for an unknown type.
        float getOneOverBeatsPerBar(MetronomeType type) const;
        /// fmod(position x scale + offset, 1) of that metronome when it plays, else of metronome
        /// 0; offset is divided by the beats per bar when divide is true. In (-1, 1), with the
        /// sign of the sum; 0 when the metronome has no positive bar duration or no beats.
        float getPhase(bool divide, MetronomeType type, float offset, float scale) const;

    private:
        Metronome m_metronomes[kMetronomeCount];
    };
}
