#include "core/thread/Thread.h"
#include "core/thread/ThreadEvent.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <pthread.h>
#include <thread>

namespace TYG::test::thread_test
{
    namespace
    {
        using TYG::ThreadInfo;

        constexpr uint32_t kInvalid = ThreadInfo::kInvalidEngineIndex;

        // What an engine thread saw of itself while its entry ran.
        struct Seen
        {
            uint32_t engineIndex = 0;
            uint32_t currentIndex = 0;
            uint32_t osId = 0;
            size_t stackSize = 0;
            char osName[16] = {};
        };

        uint32_t recordSelf(void* argument)
        {
            Seen* seen = static_cast<Seen*>(argument);
            seen->engineIndex = ThreadInfo::getThreadEngineIndex();
            seen->currentIndex = ThreadInfo::getCurrentThreadIndex();
            seen->osId = TYG::getCurrentThreadId();
            pthread_attr_t attributes;
            pthread_getattr_np(pthread_self(), &attributes);
            pthread_attr_getstacksize(&attributes, &seen->stackSize);
            pthread_attr_destroy(&attributes);
            pthread_getname_np(pthread_self(), seen->osName, sizeof(seen->osName));
            return 7;
        }

        TEST(ThreadTest, EngineThreadsKnowTheirIndex)
        {
            struct Case
            {
                uint32_t engineIndex;
                uint32_t expectedEngineIndex;
                uint32_t expectedCurrentIndex;
            };
            const Case cases[] = {
                {6, 6, 6},
                {kInvalid, kInvalid, TYG::kThreadSettingsCount},
                // Past the table but not the "outside" marker: must not write past the table.
                {50, kInvalid, TYG::kThreadSettingsCount},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.engineIndex);
                TYG::ThreadSettings settings = TYG::getThreadSettingsTable()[6];
                settings.m_engineThreadIndex = c.engineIndex;
                Seen seen;
                TYG::Thread thread;
                ASSERT_TRUE(thread.start(&recordSelf, &seen, settings));
                ASSERT_TRUE(thread.join());
                EXPECT_EQ(seen.engineIndex, c.expectedEngineIndex);
                EXPECT_EQ(seen.currentIndex, c.expectedCurrentIndex);
                EXPECT_STREQ(seen.osName, "runWorldLogicLo"); // 15 characters for the system
                if (c.engineIndex == 6)
                {
                    EXPECT_EQ(TYG::getThreadSettingsTable()[6].getOsThreadId(), seen.osId); // stays after the end
                }
            }
        }

        TEST(ThreadTest, IndexIsUnregisteredOnceTheEntryReturns)
        {
            // threadMain is run directly on a plain thread to look at it after the entry.
            TYG::Thread owner;
            owner.setSettings(TYG::getThreadSettingsTable()[6]);
            Seen seen;
            TYG::ThreadStartRecord record{&recordSelf, &seen, &owner, 6};
            uint32_t before = 0;
            uint32_t after = 0;
            void* result = nullptr;
            std::thread plain([&] {
                before = ThreadInfo::getThreadEngineIndex();
                result = TYG::threadMain(&record);
                after = ThreadInfo::getThreadEngineIndex();
            });
            plain.join();
            EXPECT_EQ(before, kInvalid);
            EXPECT_EQ(seen.engineIndex, 6u);
            EXPECT_EQ(after, kInvalid);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(result), 7u);
        }

        TEST(ThreadTest, PlainThreadsAreOutsideTheTable)
        {
            uint32_t engineIndex = 0;
            uint32_t currentIndex = 0;
            std::thread plain([&] {
                engineIndex = ThreadInfo::getThreadEngineIndex();
                currentIndex = ThreadInfo::getCurrentThreadIndex();
            });
            plain.join();
            EXPECT_EQ(engineIndex, kInvalid);
            EXPECT_EQ(currentIndex, 43u);
        }

        TEST(ThreadTest, RegisterAndUnregisterOnTheCallingThread)
        {
            std::thread plain([] {
                ThreadInfo::registerThreadEngineIndex(12);
                EXPECT_EQ(ThreadInfo::getThreadEngineIndex(), 12u);
                ThreadInfo::registerThreadEngineIndex(0);
                EXPECT_EQ(ThreadInfo::getThreadEngineIndex(), 0u);
                ThreadInfo::unregisterThreadEngineIndex();
                EXPECT_EQ(ThreadInfo::getThreadEngineIndex(), kInvalid);
            });
            plain.join();
        }

        TEST(ThreadTest, StackPriorityAndJoinRules)
        {
            // taskManager asks for 32 KiB, too little once sanitizers instrument the code.
            const TYG::ThreadSettings& settings = TYG::getThreadSettingsTable()[9];
            Seen seen;
            TYG::Thread thread;
            EXPECT_FALSE(thread.join()); // never started
            ASSERT_TRUE(thread.start(&recordSelf, &seen, settings));
            EXPECT_FALSE(thread.start(&recordSelf, &seen, settings)); // one start per object
            EXPECT_TRUE(thread.join());
            EXPECT_FALSE(thread.join());
            EXPECT_GE(seen.stackSize, size_t(TYG::Thread::kMinimumStackSize));
            EXPECT_GE(thread.getStackSize(), TYG::Thread::kMinimumStackSize);
            EXPECT_EQ(thread.getPriority(), 3u);
            EXPECT_EQ(thread.getSchedulingPriority(), 20);
            EXPECT_EQ(thread.getAffinity(), 0u);

            TYG::Thread highest;
            ASSERT_TRUE(highest.start(&recordSelf, &seen, TYG::getThreadSettingsTable()[1]));
            EXPECT_EQ(highest.getPriority(), 5u);
            EXPECT_EQ(highest.getSchedulingPriority(), 30);
            EXPECT_TRUE(highest.join());
        }

        int refuseThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

        TEST(ThreadTest, RefusedStartIsReported)
        {
            const TYG::Thread::CreateFunction previous = TYG::Thread::setCreateFunction(&refuseThread);
            Seen seen;
            TYG::Thread thread;
            const bool started = thread.start(&recordSelf, &seen, TYG::getThreadSettingsTable()[9]);
            TYG::Thread::setCreateFunction(previous);
            EXPECT_FALSE(started);
            EXPECT_FALSE(thread.isStarted());
            EXPECT_FALSE(thread.join());
            EXPECT_FALSE(thread.detach());
        }
    }
}
