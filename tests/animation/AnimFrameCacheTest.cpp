#include "animation/AnimFrameCache.h"

#include "animation/AnimTrack.h"

#include <gtest/gtest.h>

namespace TYG::test::anim_frame_cache_test
{
    /// Marks every cut as the sampler would have left it.
    void fill(AnimFrameCache& cache)
    {
        for (uint32_t i = 0; i < cache.boneCuts.size(); ++i)
        {
            cache.boneCuts[i].frame = float(i);
            cache.boneCuts[i].keyIndex = int32_t(100 + i);
        }
    }

    TEST(AnimFrameCache, CutsAreResetOnlyWhenTheSlotChangesTrack)
    {
        AnimTrack walk;
        AnimTrack run;
        vector<AnimFrameCache> caches;

        // The first use of a slot grows the vector and resets the cuts.
        AnimFrameCache* cache = prepareFrameCache(caches, 1, &walk, 4);
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(caches.size(), 2u);
        EXPECT_EQ(caches[0].track, nullptr) << "a slot grown past is left without a track";
        EXPECT_EQ(cache->track, &walk);
        ASSERT_EQ(cache->boneCuts.size(), 12u);
        for (const AnimTrackBonePASCut& cut : cache->boneCuts)
            EXPECT_EQ(cut.frame, -1.0f);
        EXPECT_EQ(cache->boneCuts.getMemoryId(), MemoryId::ID_ANIM_BONES);

        // The same track on the next frame keeps what the sampler left.
        fill(*cache);
        cache = prepareFrameCache(caches, 1, &walk, 4);
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->boneCuts[5].frame, 5.0f);

        // Another track, even with the same bone count, empties every cut; the rest stays.
        cache = prepareFrameCache(caches, 1, &run, 4);
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->track, &run);
        ASSERT_EQ(cache->boneCuts.size(), 12u);
        for (uint32_t i = 0; i < 12; ++i)
        {
            EXPECT_EQ(cache->boneCuts[i].frame, -1.0f);
            EXPECT_EQ(cache->boneCuts[i].keyIndex, int32_t(100 + i));
        }

        // A copy keeps track and cuts, so its next use with that track does not reset it.
        fill(*cache);
        AnimFrameCache copy = *cache;
        EXPECT_EQ(copy.boneCuts.getMemoryId(), MemoryId::ID_ANIM_BONES);
        ASSERT_TRUE(copy.prepare(&run, 4));
        EXPECT_EQ(copy.boneCuts[11].frame, 11.0f);

        // Growing the vector moves the caches without resetting them.
        ASSERT_NE(prepareFrameCache(caches, 40, &walk, 2), nullptr);
        EXPECT_EQ(caches[1].track, &run);
        EXPECT_EQ(caches[1].boneCuts[11].frame, 11.0f);
        EXPECT_EQ(caches[40].boneCuts.size(), 6u);
    }
}
