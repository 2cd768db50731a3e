#include "core/thread/Atomic.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace
{
    using TYG::Atomic;

    TEST(AtomicTest, SingleThreadAnswers)
    {
        int volatile value = 5;
        EXPECT_EQ(Atomic::get(value), 5);
        EXPECT_EQ(value, 5);

        struct Case
        {
            int start;
            int comparand;
            int answer;
            int after;
        };
        const Case cases[] = {
            {3, 4, 3, 3}, // no match: unchanged
            {3, 3, 3, 9}, // match: stored
            {0, 0, 0, 9}, // zero is an ordinary value
        };
        for (const Case& c : cases)
        {
            value = c.start;
            EXPECT_EQ(Atomic::exchangeIfEqual(value, c.comparand, 9), c.answer) << c.start << " " << c.comparand;
            EXPECT_EQ(value, c.after);
        }

        value = INT_MAX;
        EXPECT_EQ(Atomic::increment(value), INT_MIN);
        EXPECT_EQ(Atomic::decrement(value), INT_MAX);
        unsigned int volatile unsignedValue = UINT_MAX;
        EXPECT_EQ(Atomic::increment(unsignedValue), 0u);

        value = 1;
        EXPECT_EQ(Atomic::exchange(value, -4), 1);
        Atomic::set(value, 12);
        EXPECT_EQ(Atomic::get(value), 12);

        int a = 0;
        int b = 0;
        int* volatile pointer = &a;
        EXPECT_EQ(Atomic::exchange(pointer, &b), &a);
        EXPECT_EQ(Atomic::get(pointer), &b);

        TYG::AtomicT<int> wrapped;
        EXPECT_EQ(wrapped.get(), 0);
        EXPECT_EQ(wrapped.increment(), 1);
        wrapped.set(-3);
        EXPECT_EQ(wrapped.get(), -3);
    }

    // Every thread adds through a different operation; a lost update shows in the total.
    TEST(AtomicTest, ConcurrentUpdatesAreNeverLost)
    {
        constexpr int kThreads = 4;
        constexpr int kSteps = 20000;
        int volatile counter = 0;
        int volatile casCounter = 0;
        TYG::AtomicT<int> wrapped;
        int volatile downCounter = kThreads * kSteps;
        int* volatile slot = nullptr;
        std::vector<int> cells(kThreads);

        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kSteps; ++i)
                {
                    Atomic::increment(counter);
                    Atomic::decrement(downCounter);
                    wrapped.increment();
                    for (;;)
                    {
                        const int seen = Atomic::get(casCounter);
                        if (Atomic::exchangeIfEqual(casCounter, seen, seen + 1) == seen)
                            break;
                    }
                    Atomic::exchange(slot, &cells[t]);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        EXPECT_EQ(Atomic::get(counter), kThreads * kSteps);
        EXPECT_EQ(Atomic::get(casCounter), kThreads * kSteps);
        EXPECT_EQ(wrapped.get(), kThreads * kSteps);
        EXPECT_EQ(Atomic::get(downCounter), 0);
        // The last exchange left one of the threads' cells, never a torn pointer.
        int* const last = Atomic::get(slot);
        EXPECT_GE(last, cells.data());
        EXPECT_LT(last, cells.data() + kThreads);
    }
}
