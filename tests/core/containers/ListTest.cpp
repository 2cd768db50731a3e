#include "core/containers/List.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG::test::list_test
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using Recording = ContainerTest::SpyFixture::RecordingInterface;
        using ListSpy = ContainerTest::SpyFixture;

        template <class L>
        std::vector<int> items(const L& l)
        {
            std::vector<int> out;
            for (auto it = l.begin(); it != l.end(); ++it)
                out.push_back(*it);
            return out;
        }

        TEST_F(ListSpy, InsertEraseAndStepping)
        {
            {
                list<int> l;
                EXPECT_TRUE(l.empty());
                EXPECT_EQ(l.begin(), l.end());
                for (int x : {1, 2, 3})
                    l.push_back(x);
                auto inserted = l.insert(l.begin() + 1, 9);
                EXPECT_EQ(*inserted, 9);
                EXPECT_EQ(items(l), (std::vector<int>{1, 9, 2, 3}));
                EXPECT_EQ(*(l.end() - 1), 3);
                auto it = l.begin();
                it += 3;
                it -= 1;
                EXPECT_EQ(*it, 2);
                EXPECT_EQ(*l.erase(l.begin()), 9);
                EXPECT_EQ(l.erase(l.end()), l.end());
                EXPECT_EQ(l.front(), 9);
                EXPECT_EQ(l.back(), 3);

                std::vector<int> backwards;
                for (auto r = l.rbegin(); r != l.rend(); ++r)
                    backwards.push_back(*r);
                EXPECT_EQ(backwards, (std::vector<int>{3, 2, 9}));

                l.push_back(2);
                l.remove(2);
                EXPECT_EQ(items(l), (std::vector<int>{9, 3}));
                l.resize(4, 7);
                EXPECT_EQ(items(l), (std::vector<int>{9, 3, 7, 7}));
                l.resize(1, 0);
                EXPECT_EQ(items(l), (std::vector<int>{9}));
                l.pop_back();
                l.pop_back(); // empty: nothing
                EXPECT_EQ(l.size(), 0u);
                EXPECT_EQ(l.begin(), l.end());
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            for (uint32_t id : AllocationSpy::ids())
                EXPECT_EQ(id, MemoryId::ID_LIST);
        }

        TEST(List, AssignmentMatchesSizeThenValues)
        {
            struct Case
            {
                std::vector<int> target;
                std::vector<int> source;
            };
            for (const Case& c : {Case{{1, 2, 3, 4}, {7, 8}}, Case{{1}, {5, 6, 7}}, Case{{1, 2}, {}}})
            {
                list<int> target;
                list<int> source;
                for (int x : c.target)
                    target.push_back(x);
                for (int x : c.source)
                    source.push_back(x);
                target = source;
                EXPECT_EQ(items(target), c.source);
                list<int> copy(source);
                EXPECT_EQ(items(copy), c.source);
            }
        }

        TEST_F(ListSpy, FailedAllocationLeavesTheListUnchanged)
        {
            list<int, Recording> l;
            l.push_back(1);
            AllocationSpy::s_fail = true;
            EXPECT_FALSE(l.push_back(2));
            EXPECT_EQ(l.insert(l.begin(), 0), l.end());
            l.resize(5, 3);
            AllocationSpy::s_fail = false;
            EXPECT_EQ(items(l), (std::vector<int>{1}));
            EXPECT_EQ(Recording::s_messages.size(), 3u);
        }
    }
}
