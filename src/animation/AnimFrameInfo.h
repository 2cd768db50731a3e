#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    /// One sampling request: which sub-animation, at which frame, with which weight.
    struct AnimFrameInfo
    {
        int32_t subAnimIndex = -1; // into the owner's SubAnimSet
        float frame = 0.0f;        // in frames of 1/60 s
        float weight = 1.0f;
        /// Also drives the bones' z and scale signs, the template list and the polyline list.
        bool usePatches = true;
        /// One byte per bone, nonzero = sampled; empty = every bone.
        SafeArray<uint8_t, 8, MemoryId::ID_SAFE_ARRAY> boneMask;
    };

    using AnimFrameInfoList = vector<AnimFrameInfo, MemoryId::ID_VECTOR>;
}
