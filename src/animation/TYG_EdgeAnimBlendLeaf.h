#pragma once

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// One animation sampled at a time, as the blend evaluator reads it.
    struct TYG_EdgeAnimBlendLeaf
    {
        const uint8_t* animationBlock = nullptr; // the animation's runtime data block; not owned
        uint16_t animationWord = 0; // the block's 16-bit value at byte offset 12
        uint16_t flags = 0; // bit 0 only
        float time = 0.0f; // seconds
        uint32_t userValue = 0;
    };
    static_assert(sizeof(void*) != 8 || sizeof(TYG_EdgeAnimBlendLeaf) == 24, "the evaluator's layout");
    static_assert(offsetof(TYG_EdgeAnimBlendLeaf, time) == sizeof(void*) + 4, "the evaluator's layout");
}
