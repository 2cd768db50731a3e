#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace TYG::DataKit
{
    // Most significant byte first whatever the host: the engine's archives read the same bytes everywhere.
    inline void putU32(std::vector<uint8_t>& out, uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(value >> shift));
    }

    inline void putI32(std::vector<uint8_t>& out, int32_t value) { putU32(out, static_cast<uint32_t>(value)); }

    inline void putF32(std::vector<uint8_t>& out, float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        putU32(out, bits);
    }
}
