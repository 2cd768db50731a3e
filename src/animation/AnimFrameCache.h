#pragma once

#include "animation/AnimTrackBonePASCut.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    class AnimTrack;

    /// The sampler's cuts for one playing track: three per skeleton bone, bone b at 3b to 3b + 2.
    /// Kept from frame to frame while its slot plays the same track. Copies keep the track and
    /// every cut, so a cache moved by its vector is not reset.
    struct AnimFrameCache
    {
        /// Readies the cuts for sampling track: when it is not the track the cuts were left by,
        /// they become three per bone and all empty. False when the storage could not grow
        /// (the cache then holds no track and no cut).
        bool prepare(const AnimTrack* sampled, uint32_t boneCount);

        const AnimTrack* track = nullptr; // not owned; the track whose sampling filled the cuts
        AnimTrackBonePASCutArray boneCuts;
    };

    /// The cache of frame-info slot, grown to it when needed, readied for sampling track;
    /// null when the storage could not grow.
    AnimFrameCache* prepareFrameCache(vector<AnimFrameCache>& caches, uint32_t slot, const AnimTrack* track,
                                      uint32_t boneCount);
}
