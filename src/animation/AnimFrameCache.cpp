#include "animation/AnimFrameCache.h"

namespace TYG
{
    bool AnimFrameCache::prepare(const AnimTrack* sampled, uint32_t boneCount)
    {
        if (track == sampled && track != nullptr)
            return true;
        // Three cuts per bone; the count must also fit the array's capacity word.
        const uint64_t cutCount = uint64_t(boneCount) * 3u;
        if (cutCount > 0x01FFFFFFu || !boneCuts.resize(static_cast<uint32_t>(cutCount)))
        {
            track = nullptr;
            boneCuts.clear();
            return false;
        }
        // Only the frames: the rest of each cut stays the sampler's.
        for (AnimTrackBonePASCut& cut : boneCuts)
            cut.frame = -1.0f;
        track = sampled;
        return true;
    }

    AnimFrameCache* prepareFrameCache(vector<AnimFrameCache>& caches, uint32_t slot, const AnimTrack* track,
                                      uint32_t boneCount)
    {
        if (slot >= caches.size() && !caches.resize(slot + 1))
            return nullptr;
        AnimFrameCache& cache = caches[slot];
        return cache.prepare(track, boneCount) ? &cache : nullptr;
    }
}
