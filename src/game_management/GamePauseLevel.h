#pragma once

#include <cstdint>

namespace TYG
{
    /// How deeply the game is paused: 0 not paused; a greater level pauses more (up to 5).
    enum GamePauseLevel : uint32_t
    {
        GamePauseLevel_None = 0,
    };
}
