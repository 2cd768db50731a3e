#include "core/containers/HashMap.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace TYG
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using Recording = ContainerTest::SpyFixture::RecordingInterface;
        using HashMapSpy = ContainerTest::SpyFixture;

        TEST_F(HashMapSpy, KeysShareABucketNewestFirstAndReplaceInPlace)
        {
            {
                hashmap<uint32_t, int> m(16);
                EXPECT_EQ(m.find(3), nullptr); // no bucket array yet
                EXPECT_TRUE(AllocationSpy::ids().empty());
                *m.insert(3, 30) += 0;
                m.insert(19, 190);
                m.insert(4, 40);
                const auto* head = m.getBucket(3);
                ASSERT_NE(head, nullptr);
                EXPECT_EQ(head->first, 19u);
                ASSERT_NE(head->next, nullptr);
                EXPECT_EQ(head->next->first, 3u);

                int* replaced = m.insert(3, 31);
                EXPECT_EQ(*replaced, 31);
                EXPECT_EQ(m.size(), 3u);
                EXPECT_EQ(*m.find(3), 31);
                EXPECT_EQ(m.find(35), nullptr);

                std::set<uint32_t> seen;
                for (auto it = m.begin(); it != m.end(); ++it)
                    seen.insert(it->first);
                EXPECT_EQ(seen, (std::set<uint32_t>{3, 4, 19}));

                m.clear();
                EXPECT_EQ(m.size(), 0u);
                EXPECT_EQ(m.find(19), nullptr);
                EXPECT_FALSE(m.begin() != m.end());
                m.insert(1, 1);
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            for (uint32_t id : AllocationSpy::ids())
                EXPECT_EQ(id, MemoryId::ID_TREE);
        }

        TEST(HashMap, SixtyFourBitKeysHashInSixtyFourBits)
        {
            hashmap<uint64_t, int> m(7);
            const uint64_t key = 0x100000003ull; // 4294967299 % 7 == 0; truncated to 32 bits it would be 3
            m.insert(key, 1);
            EXPECT_NE(m.getBucket(0), nullptr);
            EXPECT_EQ(m.getBucket(3), nullptr);
            EXPECT_EQ(*m.find(key), 1);
            EXPECT_EQ(m.find(3), nullptr);
        }

        TEST_F(HashMapSpy, FailedAllocationLeavesTheMapUnchanged)
        {
            hashmap<uint32_t, int, IsEqualFunctor<uint32_t>, Recording> m(8);
            AllocationSpy::s_fail = true;
            EXPECT_EQ(m.insert(1, 1), nullptr); // bucket array
            AllocationSpy::s_fail = false;
            m.insert(1, 1);
            AllocationSpy::s_fail = true;
            EXPECT_EQ(m.insert(2, 2), nullptr); // item
            EXPECT_EQ(*m.insert(1, 5), 5);      // an existing key needs no allocation
            AllocationSpy::s_fail = false;
            EXPECT_EQ(m.size(), 1u);
            EXPECT_EQ(m.find(2), nullptr);
            EXPECT_EQ(Recording::s_messages.size(), 2u);
        }
    }
}
