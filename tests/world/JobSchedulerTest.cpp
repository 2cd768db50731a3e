#include "core/memory/Memory.h"
#include "core/thread/ThreadEvent.h"
#include "world/Job.h"
#include "world/Scheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace TYG
{
    namespace
    {
        /// What a probe job saw; outlives the job so tests can look after its deletion.
        struct Probe
        {
            int executes = 0;
            bool lastArgument = false;
            bool destroyed = false;
            std::thread::id ranOn;
        };

        class ProbeJob : public Job
        {
        public:
            ProbeJob(Probe* probe, std::vector<int>* order = nullptr, int id = 0) : m_probe(probe), m_order(order), m_id(id) {}
            ~ProbeJob() override { m_probe->destroyed = true; }

            uint32_t getTag() const override { return 7; }
            void execute(bool immediate) override
            {
                ++m_probe->executes;
                m_probe->lastArgument = immediate;
                m_probe->ranOn = std::this_thread::get_id();
                if (m_order != nullptr)
                {
                    m_order->push_back(m_id);
                }
            }

        private:
            Probe* m_probe;
            std::vector<int>* m_order;
            int m_id;
        };

        class JobSchedulerTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                createScheduler();
                ASSERT_NE(nullptr, Scheduler::get());
            }
            void TearDown() override { destroyScheduler(); }
        };
    }

    TEST_F(JobSchedulerTest, EndJobRunsOnceThenDeletesOnlyUnmanagedJobs)
    {
        struct Case
        {
            bool managed;
            bool deleted;
        };
        for (const Case c : {Case{false, true}, Case{true, false}})
        {
            SCOPED_TRACE(c.managed);
            Probe probe;
            ProbeJob* job = new ProbeJob(&probe);
            job->setAsManaged(c.managed);
            Scheduler::get()->endJob(job);
            EXPECT_EQ(1, probe.executes);
            EXPECT_TRUE(probe.lastArgument);
            EXPECT_EQ(std::this_thread::get_id(), probe.ranOn);
            EXPECT_EQ(c.deleted, probe.destroyed);
            if (!c.deleted)
            {
                // Still the creator's: it can run again and is given back by the creator.
                Scheduler::get()->endJob(job);
                EXPECT_EQ(2, probe.executes);
                releaseJob(job);
                EXPECT_TRUE(probe.destroyed);
            }
        }
        Scheduler::get()->endJob(nullptr);
    }

    TEST_F(JobSchedulerTest, JobsRunInEndOrderAndWaitTagReturnsAtOnce)
    {
        Probe probe;
        std::vector<int> order;
        for (int id = 0; id < 4; ++id)
        {
            Scheduler::get()->endJob(new ProbeJob(&probe, &order, id));
            // Each job has finished by the time endJob returns.
            EXPECT_EQ(id + 1, static_cast<int>(order.size()));
        }
        Scheduler::get()->waitTag(7, true);
        Scheduler::get()->waitTag(Job::kNoTag, false);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), order);
    }

    TEST_F(JobSchedulerTest, JobRunsToItsEndOnTheThreadThatEndsIt)
    {
        ThreadEvent go;
        ThreadEvent done;
        createEvent(&go, "go", false);
        createEvent(&done, "done", false);
        Probe probe;
        bool finishedBeforeReturn = false;
        std::thread::id workerId;

        std::thread worker([&] {
            waitEvent(&go);
            workerId = std::this_thread::get_id();
            Scheduler::get()->endJob(new ProbeJob(&probe));
            finishedBeforeReturn = probe.executes == 1 && probe.destroyed;
            setEvent(&done);
        });
        setEvent(&go);
        waitEvent(&done);
        worker.join();
        destroyEvent(&go);
        destroyEvent(&done);

        EXPECT_TRUE(finishedBeforeReturn);
        EXPECT_EQ(workerId, probe.ranOn);
        EXPECT_NE(std::this_thread::get_id(), probe.ranOn);
    }

    TEST_F(JobSchedulerTest, ReleaseAndDeleteFreeJobsWithOrWithoutInstance)
    {
        for (bool withInstance : {true, false})
        {
            SCOPED_TRACE(withInstance);
            if (!withInstance)
            {
                destroyScheduler();
                ASSERT_EQ(nullptr, Scheduler::get());
            }
            Probe probe;
            ProbeJob* job = new ProbeJob(&probe);
            job->setAsManaged(true);
            releaseJob(job);
            EXPECT_TRUE(probe.destroyed);
            EXPECT_EQ(0, probe.executes);
            releaseJob(nullptr);

            Probe unmanaged;
            deleteJobUnlessManaged(new ProbeJob(&unmanaged));
            EXPECT_TRUE(unmanaged.destroyed);
            deleteJobUnlessManaged(nullptr);
        }
    }

    TEST_F(JobSchedulerTest, DeleteJobDeletesManagedJobsToo)
    {
        Probe probe;
        ProbeJob* job = new ProbeJob(&probe);
        job->setAsManaged(true);
        deleteJobUnlessManaged(job);
        EXPECT_FALSE(probe.destroyed);
        Scheduler::get()->deleteJob(job);
        EXPECT_TRUE(probe.destroyed);
        Scheduler::get()->deleteJob(nullptr);
    }

    TEST_F(JobSchedulerTest, CreateKeepsOneInstanceAndDestroyTwiceIsHarmless)
    {
        Scheduler* first = Scheduler::get();
        createScheduler();
        Scheduler::create();
        EXPECT_EQ(first, Scheduler::get());

        stopSchedulerThreads();
        EXPECT_EQ(first, Scheduler::get());

        destroyScheduler();
        EXPECT_EQ(nullptr, Scheduler::get());
        destroyScheduler();
        stopSchedulerThreads();
        EXPECT_EQ(nullptr, Scheduler::get());
    }

    namespace
    {
        int s_jobAllocations = 0;
        bool s_failJobAllocations = false;

        void* trackingMalloc(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (id == MemoryId::ID_JOBS)
            {
                ++s_jobAllocations;
                if (s_failJobAllocations)
                {
                    return nullptr;
                }
            }
            return Memory::defaultHooks().mallocCategory(size, id);
        }
    }

    TEST_F(JobSchedulerTest, InstanceUsesJobMemoryAndAllocationFailureLeavesNone)
    {
        destroyScheduler();
        Memory::hooks().mallocCategory = trackingMalloc;
        s_jobAllocations = 0;
        s_failJobAllocations = false;
        createScheduler();
        EXPECT_EQ(1, s_jobAllocations);
        EXPECT_NE(nullptr, Scheduler::get());
        destroyScheduler();

        s_failJobAllocations = true;
        createScheduler();
        EXPECT_EQ(2, s_jobAllocations);
        EXPECT_EQ(nullptr, Scheduler::get());
        Memory::hooks().mallocCategory = Memory::defaultHooks().mallocCategory;

        // Without an instance, releaseJob still frees the job.
        Probe probe;
        releaseJob(new ProbeJob(&probe));
        EXPECT_TRUE(probe.destroyed);
    }

    TEST(JobTest, BaseHasNoTagAndAssignmentCopiesFlags)
    {
        Job base;
        EXPECT_EQ(0xFFFFFFFFu, base.getTag());
        EXPECT_FALSE(base.isManaged());
        EXPECT_FALSE(base.isSynchronizable());
        base.execute(true);
        base.synchronize();

        Job source;
        source.setAsManaged(true);
        source.setAsSynchronizable(true);
        base = source;
        EXPECT_TRUE(base.isManaged());
        EXPECT_TRUE(base.isSynchronizable());
    }
}
