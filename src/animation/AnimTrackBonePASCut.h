#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// One dequantized position/angle/scale key kept between two samplings of a bone.
    /// Plain data: caches copy cuts byte for byte.
    struct AnimTrackBonePASCut
    {
        // A new cut starts empty (frame -1) rather than unset, so that a first sampling does
        // not depend on what the storage held.
        float frame = -1.0f; // -1: empty
        float angle = 0.0f;
        Vec2d pos;
        Vec2d scale;
        int32_t keyIndex = -1; // the key's position in the track's boneKeys
    };

    /// The cuts of one sampled track: three per skeleton bone, bone b at 3b to 3b + 2.
    using AnimTrackBonePASCutArray = SafeArray<AnimTrackBonePASCut, 8, MemoryId::ID_ANIM_BONES>;
}
