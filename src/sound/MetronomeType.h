#pragma once

#include <cstdint>

namespace TYG
{
    /// Selects one of the metronome manager's three metronomes, indexed by the value. Data may
    /// hold any value; there is no 3.
    enum MetronomeType : uint32_t
    {
        METRONOME_0 = 0,
        METRONOME_1 = 1,
        METRONOME_2 = 2,
        METRONOME_NONE = 4, // no metronome: the sound events' default, never an index
    };
}
