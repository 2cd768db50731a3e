#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    struct Event
    {
        TYG::ThreadEvent event;
        explicit Event(bool autoReset) { TYG::createEvent(&event, nullptr, autoReset); }
        ~Event() { TYG::destroyEvent(&event); }
        TYG::ThreadEvent* get() { return &event; }
    };

    TEST(ThreadEventTest, AutoResetEventLetsOneWaiterThroughPerSet)
    {
        Event event(true);
        Event woke(true);
        std::atomic<int> passed{0};
        auto waiter = [&] {
            TYG::waitEvent(event.get());
            passed.fetch_add(1);
            TYG::setEvent(woke.get());
        };
        std::thread first(waiter);
        std::thread second(waiter);

        TYG::setEvent(event.get());
        TYG::waitEvent(woke.get());
        EXPECT_EQ(passed.load(), 1);
        EXPECT_FALSE(event.event.isSignalled());

        TYG::setEvent(event.get());
        first.join();
        second.join();
        EXPECT_EQ(passed.load(), 2);
        EXPECT_FALSE(event.event.isSignalled());
    }

    TEST(ThreadEventTest, ManualEventLetsEveryWaiterThroughUntilReset)
    {
        Event event(false);
        std::atomic<int> passed{0};
        auto waiter = [&] {
            TYG::waitEvent(event.get());
            passed.fetch_add(1);
        };
        std::thread first(waiter);
        std::thread second(waiter);

        TYG::setEvent(event.get());
        first.join();
        second.join();
        EXPECT_EQ(passed.load(), 2);
        EXPECT_TRUE(event.event.isSignalled());
        TYG::waitEvent(event.get()); // still open

        TYG::resetEvent(event.get());
        EXPECT_FALSE(event.event.isSignalled());
    }

    TEST(ThreadEventTest, SetBeforeWaitReturnsAtOnce)
    {
        for (bool autoReset : {true, false})
        {
            SCOPED_TRACE(autoReset);
            Event event(autoReset);
            EXPECT_FALSE(event.event.isSignalled());
            TYG::setEvent(event.get());
            TYG::waitEvent(event.get());
            EXPECT_EQ(event.event.isSignalled(), !autoReset);
            TYG::setEvent(event.get());
            EXPECT_TRUE(TYG::waitEventTimeout(event.get(), 1));
        }
    }

    TEST(ThreadEventTest, TimedWaitAnswersTrueOnceSetByAnotherThread)
    {
        Event event(true);
        std::thread setter([&] { TYG::setEvent(event.get()); });
        EXPECT_TRUE(TYG::waitEventTimeout(event.get(), 0));
        setter.join();
    }

    TEST(MutexTest, IsRecursiveAndExcludesOtherThreads)
    {
        TYG::Mutex mutex;
        TYG::createMutex(&mutex);
        int counter = 0;
        auto work = [&] {
            for (int i = 0; i < 1000; ++i)
            {
                TYG::csAutoLock outer(mutex);
                TYG::csAutoLock inner(&mutex); // a second lock by the holder must not block
                ++counter;
            }
        };
        std::thread other(work);
        work();
        other.join();
        EXPECT_EQ(counter, 2000);

        TYG::csAutoLock none(nullptr);
        TYG::destroyMutex(&mutex);
    }
}
