#include "application/Singletons.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/TaskManager.h"
#include "core/thread/ThreadEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{
    using TYG::TaskManager;

    // One task's view of what happened to it. The run function may be held on `release`.
    struct Probe
    {
        TYG::ThreadEvent started;
        TYG::ThreadEvent release;
        std::atomic<int> runCalls{0};
        std::atomic<bool> runFinished{false};
        uint32_t answer = 0;
        bool holdRun = false;
        // Written by the end function, on the main thread.
        int endCalls = 0;
        uint32_t endResult = 0;
        bool runFinishedAtEnd = false;
        std::thread::id runThread;
        std::thread::id endThread;
        std::vector<const Probe*>* endOrder = nullptr;

        Probe(uint32_t result, bool hold) : answer(result), holdRun(hold)
        {
            TYG::createEvent(&started, "started", false);
            TYG::createEvent(&release, "release", false);
        }
        ~Probe()
        {
            TYG::destroyEvent(&started);
            TYG::destroyEvent(&release);
        }
    };

    uint32_t runProbe(void* argument)
    {
        Probe* probe = static_cast<Probe*>(argument);
        probe->runThread = std::this_thread::get_id();
        probe->runCalls.fetch_add(1);
        TYG::setEvent(&probe->started);
        if (probe->holdRun)
            TYG::waitEvent(&probe->release);
        probe->runFinished = true;
        return probe->answer;
    }

    void endProbe(void* argument, uint32_t result)
    {
        Probe* probe = static_cast<Probe*>(argument);
        ++probe->endCalls;
        probe->endResult = result;
        probe->runFinishedAtEnd = probe->runFinished.load();
        probe->endThread = std::this_thread::get_id();
        if (probe->endOrder)
            probe->endOrder->push_back(probe);
    }

    class TaskManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_TRUE(m_tasks.start()); }

        void add(Probe& probe, const char* name)
        {
            probe.endOrder = &m_endOrder;
            ASSERT_TRUE(m_tasks.addTask(&runProbe, &endProbe, &probe, name));
        }

        void nextFrame()
        {
            m_singletons.incrementFrameCounter();
            m_tasks.update();
        }

        // The worker clears its slot under the mutex right after the run function returns.
        void waitUntilWorkerIdle()
        {
            while (m_tasks.isTaskRunning())
                sched_yield();
        }

        // Declared first, destroyed last: the worker reports to it as it ends.
        TYG::TYG_ThreadManager m_threads;
        TYG::Singletons m_singletons;
        TaskManager m_tasks;
        std::vector<const Probe*> m_endOrder;
        const std::thread::id m_mainThread = std::this_thread::get_id();
    };

    TEST_F(TaskManagerTest, RunsTasksInOrderOnePerUpdateAndEndsThemOnTheMainThread)
    {
        Probe first(11, true);
        Probe second(22, false);
        add(first, "first");
        add(second, "second");
        ASSERT_TRUE(m_tasks.hasWorker());

        nextFrame();
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 1u);
        TYG::waitEvent(&first.started);

        // While the first task runs, updates neither end it nor start the next one.
        for (int frame = 0; frame < 3; ++frame)
            nextFrame();
        EXPECT_EQ(first.endCalls, 0);
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 1u);
        EXPECT_EQ(second.runCalls.load(), 0);

        TYG::setEvent(&first.release);
        waitUntilWorkerIdle();
        // The first update after the worker finished ends the task and hands over the next.
        nextFrame();
        EXPECT_EQ(first.endCalls, 1);
        EXPECT_EQ(first.endResult, 11u);
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 0u);

        TYG::waitEvent(&second.started);
        waitUntilWorkerIdle();
        nextFrame();
        EXPECT_EQ(second.endCalls, 1);
        EXPECT_EQ(second.endResult, 22u);

        for (const Probe* probe : {&first, &second})
        {
            EXPECT_EQ(probe->runCalls.load(), 1);
            EXPECT_NE(probe->runThread, m_mainThread);
            EXPECT_EQ(probe->endThread, m_mainThread);
        }
        EXPECT_EQ(m_endOrder, (std::vector<const Probe*>{&first, &second}));

        // Nothing left: further frames change nothing.
        nextFrame();
        EXPECT_EQ(first.endCalls + second.endCalls, 2);
    }

    TEST_F(TaskManagerTest, WorksOncePerFrame)
    {
        Probe first(1, false);
        Probe second(2, false);
        add(first, "first");
        add(second, "second");

        nextFrame();
        TYG::waitEvent(&first.started);
        waitUntilWorkerIdle();
        // Same frame: the finished task waits for the next one.
        m_tasks.update();
        m_tasks.update();
        EXPECT_EQ(first.endCalls, 0);
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 1u);

        nextFrame();
        EXPECT_EQ(first.endCalls, 1);
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 0u);
        TYG::waitEvent(&second.started);
        waitUntilWorkerIdle();
        m_tasks.update();
        EXPECT_EQ(second.endCalls, 0);
        nextFrame();
        EXPECT_EQ(second.endCalls, 1);
    }

    // The abort used to reach the end function at once, while the run function still
    // used the argument the end function is entitled to free.
    TEST_F(TaskManagerTest, StopAbortsOnlyAfterTheWorkerStopped)
    {
        Probe running(5, true);
        Probe queued(6, false);
        add(running, "running");
        add(queued, "queued");
        nextFrame();
        TYG::waitEvent(&running.started);

        // Lets the run function return only once stop() has asked the worker to leave;
        // an end function called before that point sees the run unfinished.
        std::thread releaser([this, &running] {
            while (!m_tasks.isExitRequested())
                sched_yield();
            TYG::setEvent(&running.release);
        });
        m_tasks.stop();
        releaser.join();

        EXPECT_FALSE(m_tasks.hasWorker());
        EXPECT_EQ(running.endCalls, 1);
        EXPECT_EQ(running.endResult, TaskManager::kAbortResult);
        EXPECT_TRUE(running.runFinishedAtEnd);
        EXPECT_EQ(running.endThread, m_mainThread);
        EXPECT_EQ(queued.endCalls, 1);
        EXPECT_EQ(queued.endResult, TaskManager::kAbortResult);
        EXPECT_EQ(queued.runCalls.load(), 0);
        EXPECT_EQ(m_endOrder, (std::vector<const Probe*>{&running, &queued}));
        EXPECT_EQ(m_tasks.getQueuedTaskCount(), 0u);

        // Stopped for good: later frames call nothing again.
        nextFrame();
        EXPECT_EQ(running.endCalls + queued.endCalls, 2);
    }

    TEST_F(TaskManagerTest, ExitRequestLeavesTheTaskToFinishAndStopAbortsIt)
    {
        Probe task(7, true);
        add(task, "task");
        nextFrame();
        TYG::waitEvent(&task.started);
        m_tasks.requestExit();
        EXPECT_TRUE(m_tasks.isExitRequested());
        EXPECT_EQ(task.endCalls, 0);
        TYG::setEvent(&task.release);
        m_tasks.stop();
        EXPECT_EQ(task.endCalls, 1);
        EXPECT_EQ(task.endResult, TaskManager::kAbortResult);
        EXPECT_TRUE(task.runFinishedAtEnd);
    }

    TEST(TaskManagerInstanceTest, ReleasingWithoutAWorkerAbortsQueuedTasksInOrder)
    {
        EXPECT_EQ(TaskManager::get(), nullptr);
        TaskManager* tasks = TaskManager::createInstance();
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(TaskManager::createInstance(), tasks);
        EXPECT_EQ(TaskManager::get(), tasks);

        std::vector<const Probe*> order;
        Probe first(1, false);
        Probe second(2, false);
        for (Probe* probe : {&first, &second})
        {
            probe->endOrder = &order;
            ASSERT_TRUE(tasks->addTask(&runProbe, &endProbe, probe, "queued"));
        }
        // No thread manager: there is no worker to start.
        EXPECT_FALSE(tasks->start());
        TaskManager::releaseInstance();
        EXPECT_EQ(TaskManager::get(), nullptr);

        EXPECT_EQ(order, (std::vector<const Probe*>{&first, &second}));
        for (const Probe* probe : {&first, &second})
        {
            EXPECT_EQ(probe->endResult, TaskManager::kAbortResult);
            EXPECT_EQ(probe->runCalls.load(), 0);
        }
    }
}
