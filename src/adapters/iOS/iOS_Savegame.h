#pragma once

#include <cstdint>

namespace TYG
{
    /// One entry of a save-game folder listing.
    struct iOS_Savegame
    {
        char name[256] = {}; // path relative to the listed folder, zero-terminated
        uint32_t size = 0;   // bytes; not filled by the listing
    };
}
