#include "world/Scheduler.h"

#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "world/Job.h"

#include <new>

namespace TYG
{
    Scheduler* Scheduler::s_instance = nullptr;

    Scheduler::Scheduler() = default;

    Scheduler::~Scheduler()
    {
        if (s_instance == this)
        {
            s_instance = nullptr;
        }
    }

    void Scheduler::create() { createScheduler(); }

    void Scheduler::endJob(Job* job)
    {
        if (job == nullptr)
        {
            return;
        }
        job->execute(true);
        deleteJobUnlessManaged(job);
    }

    void Scheduler::deleteJob(Job* job) { delete job; }

    void Scheduler::waitTag(uint32_t /*tag*/, bool /*wait*/) {}

    void Scheduler::stopThreads() {}

    void Scheduler::destroy() {}

    void createScheduler()
    {
        if (Scheduler::get() != nullptr)
        {
            return;
        }
        void* block = Memory::mallocCategory(sizeof(Scheduler), MemoryId::ID_JOBS);
        if (block == nullptr)
        {
            return;
        }
        Scheduler* scheduler = new (block) Scheduler();
        // The constructor stays free of global state; the instance is published here.
        Scheduler::s_instance = scheduler;
    }

    void destroyScheduler()
    {
        Scheduler* scheduler = Scheduler::get();
        if (scheduler == nullptr)
        {
            return;
        }
        scheduler->destroy();
        if (Scheduler::get() != nullptr)
        {
            scheduler->~Scheduler();
            Memory::free(scheduler);
            Scheduler::s_instance = nullptr;
        }
    }

    void stopSchedulerThreads()
    {
        if (Scheduler* scheduler = Scheduler::get())
        {
            scheduler->stopThreads();
        }
    }

    void deleteJobUnlessManaged(Job* job)
    {
        if (job != nullptr && !job->isManaged())
        {
            delete job;
        }
    }

    void releaseJob(Job* job)
    {
        if (Scheduler* scheduler = Scheduler::get())
        {
            scheduler->deleteJob(job);
            return;
        }
        delete job;
    }
}
