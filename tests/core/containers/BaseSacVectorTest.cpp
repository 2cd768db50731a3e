#include "core/containers/BaseSacVector.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using ContainerTest::SpyFixture;
        using Recording = SpyFixture::RecordingInterface;

        template <class V>
        std::vector<int> items(const V& v)
        {
            return std::vector<int>(v.begin(), v.end());
        }

        template <class V>
        std::vector<int> valuesOf(const V& v)
        {
            std::vector<int> out;
            for (const auto& t : v)
                out.push_back(t.value);
            return out;
        }

        // Counts live objects so that leaks and double destruction show.
        struct Tracked
        {
            static inline int s_live = 0;
            int value;
            Tracked(int v = 0) : value(v) { ++s_live; }
            Tracked(const Tracked& o) : value(o.value) { ++s_live; }
            Tracked& operator=(const Tracked&) = default;
            ~Tracked() { --s_live; }
            bool operator==(const Tracked& o) const { return value == o.value; }
        };

        struct alignas(16) Aligned16
        {
            float m[4];
        };

        using VectorSpy = SpyFixture;

        TEST_F(VectorSpy, PushBackGrowsByHalfWithTheVectorsMemoryId)
        {
            vector<int> v;
            std::vector<uint64_t> capacities;
            for (int i = 0; i < 9; ++i)
            {
                v.push_back(i);
                capacities.push_back(v.capacity());
            }
            EXPECT_EQ(capacities, (std::vector<uint64_t>{1, 2, 3, 4, 6, 6, 9, 9, 9}));
            EXPECT_EQ(items(v), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
            for (uint32_t id : AllocationSpy::ids())
                EXPECT_EQ(id, MemoryId::ID_VECTOR);

            vector<int, MemoryId::ID_ANIM_DATA> anim;
            anim.push_back(1);
            EXPECT_EQ(AllocationSpy::ids().back(), MemoryId::ID_ANIM_DATA);

            vector<Aligned16> aligned;
            aligned.push_back(Aligned16{});
            EXPECT_EQ(AllocationSpy::ids().back(), MemoryId::ID_VECTOR | 0x100u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.data()) % 16, 0u);
        }

        TEST_F(VectorSpy, ReserveAppliesTheHalfRuleAndResizeIsExact)
        {
            struct Case
            {
                bool reserve;
                uint64_t expected;
            };
            for (const Case& c : {Case{true, 12}, Case{false, 10}})
            {
                vector<int> v;
                v.resize(8);
                ASSERT_EQ(v.capacity(), 8u);
                if (c.reserve)
                    v.reserve(10);
                else
                    v.resize(10);
                EXPECT_EQ(v.capacity(), c.expected);
                EXPECT_EQ(v.size(), c.reserve ? 8u : 10u);
            }
            vector<int> zeros;
            zeros.resize(4);
            EXPECT_EQ(items(zeros), (std::vector<int>{0, 0, 0, 0}));
        }

        TEST(Vector, InsertEraseAndFind)
        {
            vector<int> v;
            v.push_back(1);
            v.push_back(2);
            int* last = v.insert(v.begin(), 2, 9);
            EXPECT_EQ(items(v), (std::vector<int>{9, 9, 1, 2}));
            EXPECT_EQ(last, v.begin() + 1);
            EXPECT_EQ(v.insert(v.begin(), 0, 5), v.end());
            v.insert(v.end(), 7);
            EXPECT_EQ(items(v), (std::vector<int>{9, 9, 1, 2, 7}));

            vector<int> e;
            for (int x : {10, 11, 12, 13})
                e.push_back(x);
            int* at = e.erase(e.begin() + 1, 2);
            EXPECT_EQ(items(e), (std::vector<int>{10, 13}));
            EXPECT_EQ(*at, 13);

            vector<int> u;
            for (int x : {1, 2, 3})
                u.push_back(x);
            u.removeAtUnordered(0);
            EXPECT_EQ(items(u), (std::vector<int>{3, 2}));
            EXPECT_EQ(u.find(2), 1u);
            EXPECT_EQ(u.find(42), 0xFFFFFFFFu);
            EXPECT_TRUE(u.pop_back());
            EXPECT_TRUE(u.pop_back());
            EXPECT_FALSE(u.pop_back());
        }

        TEST(Vector, ValuesFromTheVectorItselfSurviveGrowth)
        {
            vector<Tracked> v;
            v.push_back(Tracked(5));
            for (int i = 0; i < 6; ++i)
                v.push_back(v[0]); // reallocates while reading from the old storage
            v.insert(v.begin(), 1, v.back());
            ASSERT_EQ(v.size(), 8u);
            for (const Tracked& t : v)
                EXPECT_EQ(t.value, 5);
            v.clear();
            EXPECT_EQ(Tracked::s_live, 0);
        }

        TEST(Vector, ElementsAreConstructedAndDestroyedExactlyOnce)
        {
            {
                vector<Tracked> v;
                for (int i = 0; i < 20; ++i)
                    v.push_back(Tracked(i));
                v.insert(v.begin() + 3, 4, Tracked(-1));
                v.erase(v.begin() + 1, 5);
                v.resize(30);
                v.resize(2);
                vector<Tracked> copy(v);
                vector<Tracked> other;
                other = copy;
                EXPECT_EQ(valuesOf(other), (std::vector<int>{0, -1}));
            }
            EXPECT_EQ(Tracked::s_live, 0);
        }

        TEST(Vector, AssignmentTakesTheSourceCapacityWhenTooSmall)
        {
            vector<int> source;
            source.reserve(6);
            for (int i = 0; i < 5; ++i)
                source.push_back(i);
            ASSERT_EQ(source.capacity(), 6u);
            vector<int> target;
            target.resize(2);
            target = source;
            EXPECT_EQ(target.capacity(), 6u);
            EXPECT_EQ(items(target), items(source));
        }

        TEST_F(VectorSpy, FailedAllocationLeavesTheVectorUnchanged)
        {
            vector<int, MemoryId::ID_VECTOR, Recording> v;
            v.push_back(1);
            v.push_back(2);
            vector<int, MemoryId::ID_VECTOR, Recording> big;
            big.resize(3);
            AllocationSpy::s_fail = true;
            EXPECT_FALSE(v.push_back(3));
            EXPECT_EQ(v.insert(v.begin(), 3, 0), v.end());
            EXPECT_EQ(v.emplace_back(), nullptr);
            EXPECT_FALSE(v.resize(100));
            v = big;
            EXPECT_EQ(items(v), (std::vector<int>{1, 2}));
            EXPECT_EQ(v.capacity(), 2u);
            EXPECT_EQ(Recording::s_messages.size(), 5u);
            for (const std::string& m : Recording::s_messages)
                EXPECT_EQ(m, "Allocation failed");
            AllocationSpy::s_fail = false;
        }

        TEST_F(VectorSpy, LoadedInPlaceStorageIsNeverFreedAndGrowingCopiesOut)
        {
            alignas(int) int block[3] = {7, 8, 9};
            {
                vector<int> v;
                v.push_back(1);
                v.setLoadInPlace(block, 3);
                EXPECT_TRUE(v.isLoadedInPlace());
                EXPECT_EQ(AllocationSpy::s_live, 0); // the own storage went away
                EXPECT_EQ(items(v), (std::vector<int>{7, 8, 9}));
                v.erase(v.begin());
                v.push_back(6); // fits: stays in the block
                EXPECT_TRUE(v.isLoadedInPlace());
                EXPECT_EQ(v.data(), block);
                v.push_back(5); // grows: copies out of the block
                EXPECT_FALSE(v.isLoadedInPlace());
                EXPECT_NE(v.data(), block);
                EXPECT_EQ(items(v), (std::vector<int>{8, 9, 6, 5}));
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            {
                vector<int> placedEmpty;
                placedEmpty.setLoadInPlace(nullptr, 0); // a zero count read in place
                placedEmpty.push_back(4);               // grows onto the heap: its own storage now
                EXPECT_FALSE(placedEmpty.isLoadedInPlace());
                EXPECT_EQ(AllocationSpy::s_live, 1);
            }
            EXPECT_EQ(AllocationSpy::s_live, 0) << "storage grown from an empty placed vector is freed";
            {
                vector<int> inPlace;
                inPlace.setLoadInPlace(block, 3);
            } // must not free the block: ASan would report a bad free
            vector<int> bigger;
            bigger.resize(5);
            vector<int> target;
            target.setLoadInPlace(block, 3);
            target = bigger;
            EXPECT_FALSE(target.isLoadedInPlace());
            EXPECT_EQ(target.size(), 5u);
            vector<int> swapped;
            swapped.swap(target);
            EXPECT_FALSE(swapped.isLoadedInPlace());
        }

        TEST(Vector, ElementsPlacedInABlockAreDestroyedWithTheVectorButTheBlockIsNotFreed)
        {
            alignas(Tracked) unsigned char block[3 * sizeof(Tracked)];
            const int before = Tracked::s_live;
            {
                vector<Tracked> placed;
                placed.setLoadInPlace(reinterpret_cast<Tracked*>(block), 3);
                EXPECT_EQ(Tracked::s_live, before + 3);
            } // a bad free of the block would show under ASan
            EXPECT_EQ(Tracked::s_live, before);
        }

        TEST(Vector, SwapCarriesTheLoadedInPlaceFlag)
        {
            int block[2] = {1, 2};
            vector<int> inPlace;
            inPlace.setLoadInPlace(block, 2);
            {
                vector<int> owner;
                owner.push_back(3);
                owner.swap(inPlace);
                EXPECT_TRUE(owner.isLoadedInPlace());
                EXPECT_FALSE(inPlace.isLoadedInPlace());
            } // owner now points at the block and must not free it
            EXPECT_EQ(items(inPlace), (std::vector<int>{3}));
        }
    }
}
