#pragma once

#include <cstdint>

namespace TYG
{
    /// A two-operand operation over earlier leaves or branches of a blend list.
    struct TYG_EdgeAnimBlendBranch
    {
        /// Operand reference bits: the low bits count from 0 in the leaf or branch vector.
        static constexpr uint16_t kLeaf = 0x8000;
        static constexpr uint16_t kBranch = 0x4000;
        static constexpr uint16_t kBlend = 0;
        static constexpr uint16_t kAdditive = 1;

        uint16_t operation = kBlend;
        uint16_t left = 0;
        uint16_t right = 0;
        uint16_t flags = 0; // bit 0 only
        float alpha = 0.0f; // the blend factor
        uint32_t userValue = 0;
    };
    static_assert(sizeof(TYG_EdgeAnimBlendBranch) == 16, "the evaluator's layout");
}
