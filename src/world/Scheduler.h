#pragma once

#include <cstdint>

namespace TYG
{
    class Job;

    /// The process-wide job scheduler. It has no worker threads: a job runs to its end
    /// on the thread that ends it, so there is never anything to wait for.
    class Scheduler
    {
    public:
        Scheduler();
        Scheduler(const Scheduler&) = delete;
        Scheduler& operator=(const Scheduler&) = delete;
        /// Clears the instance pointer when it is this scheduler.
        ~Scheduler();

        /// The instance, or null outside createScheduler .. destroyScheduler.
        static Scheduler* get() { return s_instance; }
        /// Same as createScheduler.
        static void create();

        /// Runs the job's execute(true) on the calling thread, then deletes it unless it is managed.
        /// A null job is ignored.
        void endJob(Job* job);
        /// Deletes the job (null allowed), managed or not.
        void deleteJob(Job* job);
        /// Returns at once: every job ended before the call has already run.
        void waitTag(uint32_t tag, bool wait);
        void stopThreads();
        void destroy();

    private:
        friend void createScheduler();
        friend void destroyScheduler();

        // Written on the main thread at start-up and shut-down, while no other thread runs jobs.
        static Scheduler* s_instance;
    };

    /// Makes the instance (memory id 72). Keeps an existing one rather than leaking it.
    void createScheduler();
    /// destroy() on the instance, then frees it; nothing without an instance.
    void destroyScheduler();
    /// stopThreads() on the instance when there is one.
    void stopSchedulerThreads();
    /// Deletes the job when it is not null and not managed.
    void deleteJobUnlessManaged(Job* job);
    /// Deletes the job (null allowed), through the instance when there is one; the job is gone either way.
    void releaseJob(Job* job);
}
