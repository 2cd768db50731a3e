#pragma once

#include <cstdint>

namespace TYG
{
    /// The change-list number built into the engine; 0 means none, which turns off the data
    /// version check and the change-list suffix of the window title.
    uint32_t getEngineChangelist();
    /// The game's project code, "Q4Q".
    const char* getProjectCode();
}
