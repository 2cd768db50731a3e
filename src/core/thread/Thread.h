#pragma once

#include "core/thread/Fwd.h"
#include "core/thread/ThreadSettings.h"

#include <pthread.h>

#include <cstdint>

namespace TYG
{
    /// What the new thread needs to begin; its address is the POSIX thread argument.
    struct ThreadStartRecord
    {
        ThreadEntry m_entry;
        void* m_argument;
        Thread* m_thread;      // the owner; may be deleted by the thread manager once the entry returns
        uint32_t m_engineIndex; // row of the settings table, 0xFFFFFFFF for a thread outside it
    };

    /// One engine thread over POSIX threads. Kept threads (settings keep flag) are
    /// detached and deleted by the thread manager when their entry returns; others
    /// belong to their creator, who joins and deletes them.
    class Thread
    {
    public:
        /// Stand-in for pthread_create, so tests can make the platform refuse a thread.
        using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

        /// Never below this many bytes: sanitizer builds need far more stack than the table asks.
        static constexpr uint32_t kMinimumStackSize = 512 * 1024;

        Thread();
        ~Thread();
        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;

        /// False when the platform refused the thread; the entry then never runs.
        bool start(ThreadEntry entry, void* argument, const ThreadSettings& settings);
        /// Waits for the thread's end. False when it never started, is detached or was joined.
        bool join();
        /// Lets the system release the thread when it ends; it can no longer be joined.
        bool detach();
        bool isStarted() const { return m_state != State::NotStarted; }

        /// Records the class; priorities need privileges here, so none is applied.
        void setPriority(uint32_t priorityClass);
        uint32_t getPriority() const { return m_priority; }
        /// Never set: hardware threads are recorded in the settings, not applied.
        uint32_t getAffinity() const { return m_affinity; }
        /// The POSIX priority the class maps to; recorded only.
        int32_t getSchedulingPriority() const { return m_schedulingPriority; }
        /// The stack size asked of the system, after the minimums.
        uint32_t getStackSize() const { return m_stackSize; }

        void setSettings(const ThreadSettings& settings) { m_settings = settings; }
        const ThreadSettings& getSettings() const { return m_settings; }

        /// Installs a thread-creation function and returns the previous one; null restores pthread_create.
        static CreateFunction setCreateFunction(CreateFunction function);

        /// Called on an engine thread once its entry has returned, with the thread's settings
        /// name, before the thread manager hears of the end. Tests record the order in which
        /// threads stop with it. Null for none (the default).
        using EndObserver = void (*)(const char* name);
        static void setEndObserver(EndObserver observer);

    private:
        enum class State : uint8_t
        {
            NotStarted,
            Joinable,
            Detached,
            Joined,
        };

        pthread_t m_handle;
        uint32_t m_priority;
        uint32_t m_affinity;
        ThreadStartRecord m_startRecord;
        ThreadSettings m_settings;
        int32_t m_schedulingPriority;
        uint32_t m_stackSize;
        State m_state; // written by the creator only; the thread never reads it
    };

    /// The body of every engine thread; the argument is the thread's start record.
    void* threadMain(void* startRecord);
}
