#include "core/string/String8.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadEvent.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <sched.h>

namespace
{
    // Threads of these tests block on `go` until the test lets them end.
    struct Gate
    {
        TYG::ThreadEvent go;
        TYG::ThreadEvent running;
        std::atomic<int> returned{0};
        std::atomic<bool> detached{false};

        Gate()
        {
            TYG::createEvent(&go, "go", false);
            TYG::createEvent(&running, "running", true);
        }
        ~Gate()
        {
            TYG::destroyEvent(&go);
            TYG::destroyEvent(&running);
        }
    };

    uint32_t waitForGo(void* argument)
    {
        Gate* gate = static_cast<Gate*>(argument);
        TYG::setEvent(&gate->running);
        TYG::waitEvent(&gate->go);
        pthread_attr_t attributes;
        int state = PTHREAD_CREATE_JOINABLE;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getdetachstate(&attributes, &state);
        pthread_attr_destroy(&attributes);
        gate->detached = state == PTHREAD_CREATE_DETACHED;
        gate->returned.fetch_add(1);
        return 0;
    }

    const TYG::ThreadSettings& row(uint32_t index) { return TYG::getThreadSettingsTable()[index]; }

    class ThreadManagerTest : public ::testing::Test
    {
    protected:
        TYG::TYG_ThreadManager m_manager;
    };

    TEST_F(ThreadManagerTest, IsTheSingletonAndNamesTheMainThread)
    {
        EXPECT_EQ(TYG::ThreadManager::getptr(), &m_manager);
        EXPECT_EQ(row(0).getOsThreadId(), TYG::getCurrentThreadId());
        EXPECT_EQ(TYG::ThreadInfo::getCurrentThreadIndex(), 0u);
    }

    TEST_F(ThreadManagerTest, ThreadsThatAreNotKeptBelongToTheirCreator)
    {
        Gate gate;
        TYG::Thread* thread = m_manager.createThread(&waitForGo, &gate, row(9)); // taskManager
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(m_manager.getKeptThreadCount(), 0u);
        TYG::setEvent(&gate.go);
        EXPECT_TRUE(thread->join());
        EXPECT_FALSE(gate.detached);
        delete thread;
        EXPECT_EQ(gate.returned.load(), 1);
    }

    TEST_F(ThreadManagerTest, KeptThreadsAreDetachedAndRemovedWhenTheirEntryReturns)
    {
        Gate gate;
        TYG::Thread* thread = m_manager.createThread(&waitForGo, &gate, row(5)); // ResourceManager_Run
        ASSERT_NE(thread, nullptr);
        TYG::waitEvent(&gate.running);
        EXPECT_EQ(m_manager.getKeptThreadCount(), 1u);
        EXPECT_EQ(thread->getSettings().m_engineThreadIndex, 5u);
        m_manager.dumpThreads();

        TYG::setEvent(&gate.go); // from here on the manager owns and deletes `thread`
        while (m_manager.getKeptThreadCount() != 0)
            sched_yield();
        EXPECT_EQ(gate.returned.load(), 1);
        EXPECT_TRUE(gate.detached);
    }

    int refuseThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

    TEST_F(ThreadManagerTest, RefusedThreadIsNeitherKeptNorReturned)
    {
        Gate gate;
        const TYG::Thread::CreateFunction previous = TYG::Thread::setCreateFunction(&refuseThread);
        TYG::Thread* kept = m_manager.createThread(&waitForGo, &gate, row(5));
        TYG::Thread* notKept = m_manager.createThread(&waitForGo, &gate, row(9));
        TYG::Thread::setCreateFunction(previous);
        EXPECT_EQ(kept, nullptr);
        EXPECT_EQ(notKept, nullptr);
        // Were it kept, the fixture's destructor would wait for it forever.
        EXPECT_EQ(m_manager.getKeptThreadCount(), 0u);
    }

    TEST(ThreadManagerNamesTest, PriorityAndHardwareThreadNames)
    {
        EXPECT_TRUE(TYG::ThreadManager::getPriorityName(1) == "Thread_Priority_Lowest");
        EXPECT_TRUE(TYG::ThreadManager::getPriorityName(6) == "Thread_Priority_TimeCritical");
        EXPECT_TRUE(TYG::ThreadManager::getPriorityName(7) == "");
        EXPECT_TRUE(TYG::ThreadManager::getHardwareThreadName(3) == "Thread_HardwareThread3");
        EXPECT_TRUE(TYG::ThreadManager::getHardwareThreadName(8) == "");
    }

    TEST(ThreadManagerLifetimeTest, DestructorWaitsForEveryKeptThread)
    {
        constexpr int kThreads = 4;
        Gate gate;
        auto* manager = new TYG::TYG_ThreadManager();
        for (int i = 0; i < kThreads; ++i)
            ASSERT_NE(manager->createThread(&waitForGo, &gate, row(10 + i)), nullptr);
        EXPECT_EQ(manager->getKeptThreadCount(), uint32_t(kThreads));
        EXPECT_EQ(gate.returned.load(), 0); // all blocked on go

        TYG::setEvent(&gate.go);
        delete manager; // the threads still run into removeThread of this manager
        EXPECT_EQ(gate.returned.load(), kThreads);
        EXPECT_EQ(TYG::ThreadManager::getptr(), nullptr);
    }
}
