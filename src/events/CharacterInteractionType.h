#pragma once

#include <cstdint>

namespace TYG
{
    /// Kind of interaction between a character and an object. The values have fixed uses but no
    /// names (the program uses 1 and 4); 0 is the default.
    enum CharacterInteractionType : uint32_t
    {
        CharacterInteractionType_None = 0,
    };
}
