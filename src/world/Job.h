#pragma once

#include <cstdint>

namespace TYG
{
    /// A unit of work handed to the Scheduler. Derived jobs carry their own data and
    /// do their work in execute().
    class Job
    {
    public:
        static constexpr uint32_t kNoTag = 0xFFFFFFFF;

        Job() = default;
        Job(const Job&) = default;
        /// Copies the flags and, in derived jobs, their data.
        Job& operator=(const Job&) = default;
        virtual ~Job() = default;

        /// The group that Scheduler::waitTag waits for; kNoTag for none.
        virtual uint32_t getTag() const { return kNoTag; }
        /// The job's work; the scheduler passes true.
        virtual void execute(bool /*immediate*/) {}
        /// The synchronisation step of a synchronizable job; the scheduler never calls it.
        virtual void synchronize() {}

        /// A managed job stays with its creator: the scheduler never deletes it.
        void setAsManaged(bool managed) { m_managed = managed; }
        bool isManaged() const { return m_managed; }
        void setAsSynchronizable(bool synchronizable) { m_synchronizable = synchronizable; }
        bool isSynchronizable() const { return m_synchronizable; }

    private:
        bool m_managed = false;
        bool m_synchronizable = false; // not read by this scheduler
    };
}
