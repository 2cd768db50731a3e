#include "core/containers/SafeArray.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG::test::safe_array_test
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using SafeArraySpy = ContainerTest::SpyFixture;

        template <class A>
        std::vector<int> items(const A& a)
        {
            return std::vector<int>(a.begin(), a.end());
        }

        TEST_F(SafeArraySpy, DoublesFromNWithTheIdOfItsCapacityWord)
        {
            SafeArray<int> a;
            std::vector<uint32_t> capacities;
            for (int i = 0; i < 17; ++i)
            {
                a.push_back(i);
                capacities.push_back(a.capacity());
            }
            EXPECT_EQ(capacities[0], 8u);
            EXPECT_EQ(capacities[8], 16u);
            EXPECT_EQ(capacities[16], 32u);
            EXPECT_EQ(a[16], 16);
            EXPECT_EQ(AllocationSpy::ids(), (std::vector<uint32_t>{5, 5, 5}));
            EXPECT_EQ(a.getMemoryId(), MemoryId::ID_SAFE_ARRAY);

            SafeArray<int, 8, MemoryId::ID_ANIM_BONES> bones;
            bones.push_back(1);
            EXPECT_EQ(AllocationSpy::ids().back(), MemoryId::ID_ANIM_BONES);
            SafeArray<int> runtimeId(4, MemoryId::ID_ANIM_BONES);
            EXPECT_EQ(AllocationSpy::ids().back(), MemoryId::ID_ANIM_BONES);
            EXPECT_EQ(runtimeId.capacity(), 4u);
        }

        TEST_F(SafeArraySpy, CapacityOneLivesInline)
        {
            SafeArray<int> a;
            a.push_back(42);
            a.setCapacity(1);
            EXPECT_TRUE(a.isInline());
            EXPECT_FALSE(a.isOwned());
            EXPECT_EQ(a.size(), 1u);
            EXPECT_EQ(a[0], 42);
            EXPECT_EQ(AllocationSpy::s_live, 0);
            SafeArray<int> copy(a);
            EXPECT_TRUE(copy.isInline());
            EXPECT_EQ(copy[0], 42);
            a.setCapacity(0);
            EXPECT_EQ(a.size(), 0u);
            EXPECT_EQ(a.data(), nullptr);
        }

        TEST(SafeArray, ExternalBufferIsUsedAndNeverFreed)
        {
            int buffer[4] = {};
            {
                SafeArray<int> a(4, MemoryId::ID_SAFE_ARRAY, buffer);
                for (int i = 0; i < 5; ++i)
                    a.push_back(i + 1); // the fifth moves to owned storage
                EXPECT_TRUE(a.isOwned());
                EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3, 4, 5}));
            }
            EXPECT_EQ(buffer[3], 4);
        }

        TEST(SafeArray, EraseInsertAndFind)
        {
            SafeArray<int> a;
            for (int x : {10, 11, 12, 13})
                a.push_back(x);
            a.eraseNoOrder(0);
            EXPECT_EQ(items(a), (std::vector<int>{13, 11, 12}));
            a.eraseKeepOrder(0);
            EXPECT_EQ(items(a), (std::vector<int>{11, 12}));
            a.insert(5, 1);
            a.insert(6, 3);
            a.insert(7, 0);
            EXPECT_EQ(items(a), (std::vector<int>{7, 11, 5, 12, 6}));
            EXPECT_EQ(a.find(12), 3);
            EXPECT_EQ(a.find(99), -1);
            a.eraseNoOrder(4);
            EXPECT_EQ(items(a), (std::vector<int>{7, 11, 5, 12}));
            a.eraseNoOrder(17); // out of range: ignored
            EXPECT_EQ(a.size(), 4u);
        }

        TEST(SafeArray, AssignmentCopiesElementsAndMemoryId)
        {
            SafeArray<int, 8, MemoryId::ID_ANIM_BONES> source;
            for (int i = 0; i < 3; ++i)
                source.push_back(i);
            SafeArray<int, 8, MemoryId::ID_ANIM_BONES> target(20, MemoryId::ID_SAFE_ARRAY);
            target = source;
            EXPECT_EQ(items(target), (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(target.capacity(), 3u);
            EXPECT_EQ(target.getMemoryId(), MemoryId::ID_ANIM_BONES);
            target.push_back(source[0]);
            target.push_back(target[0]); // value from its own storage while growing
            EXPECT_EQ(items(target), (std::vector<int>{0, 1, 2, 0, 0}));
        }

        TEST_F(SafeArraySpy, FailedAllocationLeavesTheArrayUnchanged)
        {
            SafeArray<int> a;
            for (int i = 0; i < 8; ++i)
                a.push_back(i);
            AllocationSpy::s_fail = true;
            EXPECT_FALSE(a.push_back(8));
            EXPECT_FALSE(a.resize(100));
            EXPECT_FALSE(a.insert(1, 0));
            EXPECT_FALSE(a.setCapacity(4));
            EXPECT_EQ(a.size(), 8u);
            EXPECT_EQ(a.capacity(), 8u);
            EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
            AllocationSpy::s_fail = false;
            EXPECT_FALSE(a.setCapacity(0x02000000u)); // does not fit in 25 bits
            EXPECT_EQ(a.capacity(), 8u);
        }
    }
}
