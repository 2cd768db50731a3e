#include "core/containers/Queue.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace TYG
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using Recording = ContainerTest::SpyFixture::RecordingInterface;
        using QueueSpy = ContainerTest::SpyFixture;

        TEST_F(QueueSpy, FirstPushAllocatesThreeAndOrderSurvivesWrapAndGrowth)
        {
            {
                queue<int> q;
                q.push(1);
                EXPECT_EQ(q.capacity(), 3u);
                EXPECT_EQ(AllocationSpy::ids(), (std::vector<uint32_t>{MemoryId::ID_LIST}));

                std::deque<int> reference{1};
                int next = 2;
                // Pops between pushes make head and tail wrap before each growth.
                for (int round = 0; round < 40; ++round)
                {
                    for (int i = 0; i < 3; ++i)
                    {
                        q.push(next);
                        reference.push_back(next++);
                    }
                    ASSERT_EQ(q.front(), reference.front());
                    q.pop();
                    reference.pop_front();
                    ASSERT_EQ(q.size(), reference.size());
                }
                while (!q.empty())
                {
                    ASSERT_EQ(q.front(), reference.front());
                    q.pop();
                    reference.pop_front();
                }
                EXPECT_TRUE(reference.empty());
                q.push(5);
                queue<int> copy(q);
                EXPECT_EQ(copy.front(), 5);
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
        }

        TEST_F(QueueSpy, EmptyAndFailedOperationsAreReportedAndChangeNothing)
        {
            queue<int, Recording> q;
            q.pop();
            q.push(1);
            q.push(2);
            AllocationSpy::s_fail = true;
            EXPECT_FALSE(q.push(3)); // capacity 3 holds two plus the free slot
            AllocationSpy::s_fail = false;
            EXPECT_EQ(q.size(), 2u);
            EXPECT_EQ(q.front(), 1);
            EXPECT_EQ(Recording::s_messages, (std::vector<std::string>{"Container is empty", "Allocation failed"}));
            q.clear();
            EXPECT_TRUE(q.empty());
        }
    }
}
