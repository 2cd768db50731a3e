#pragma once

#include <pthread.h>

#include <cstdint>

namespace TYG
{
    /// A waitable flag. An auto-reset event lets one waiter through per set and clears
    /// itself; a manual event lets every waiter through until it is reset.
    /// The flag is only touched under the event's own mutex.
    class ThreadEvent
    {
    public:
        ThreadEvent() = default;
        ThreadEvent(const ThreadEvent&) = delete;
        ThreadEvent& operator=(const ThreadEvent&) = delete;

        /// The name is only for debugging and is not kept; null is allowed.
        void create(const char* name, bool autoReset);
        void destroy();
        void set();
        void reset();
        void wait();
        /// Reads the flag under the mutex; for debugging and tests, never to decide a wait.
        bool isSignalled();

    private:
        pthread_mutex_t m_mutex = PTHREAD_MUTEX_INITIALIZER; // recursive once created
        pthread_cond_t m_condition = PTHREAD_COND_INITIALIZER;
        bool m_signalled = false;
        bool m_autoReset = false;
    };

    void createEvent(ThreadEvent* event, const char* name, bool autoReset);
    void setEvent(ThreadEvent* event);
    void resetEvent(ThreadEvent* event);
    void waitEvent(ThreadEvent* event);
    /// Waits like waitEvent: the time-out is not applied, so the answer is always true.
    /// Callers stop threads with it and free what the thread uses once it returns,
    /// which is only safe when the thread really signalled.
    bool waitEventTimeout(ThreadEvent* event, uint32_t milliseconds);
    void destroyEvent(ThreadEvent* event);
}
