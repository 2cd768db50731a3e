#pragma once

#include <pthread.h>

namespace TYG
{
    /// Always recursive: a thread that holds the mutex may lock it again.
    /// Not usable until init(); destroy() before the memory goes.
    class Mutex
    {
    public:
        Mutex() = default;
        Mutex(const Mutex&) = delete;
        Mutex& operator=(const Mutex&) = delete;

        void init();
        void destroy();
        // Inline: the engine allocator takes this lock around every heap operation.
        void lock() { pthread_mutex_lock(&m_mutex); }
        void unlock() { pthread_mutex_unlock(&m_mutex); }

    private:
        pthread_mutex_t m_mutex = PTHREAD_MUTEX_INITIALIZER;
    };

    void createMutex(Mutex* mutex);
    void destroyMutex(Mutex* mutex);
    void lockMutex(Mutex* mutex);
    void unlockMutex(Mutex* mutex);

    /// Holds a mutex for a scope. A null mutex is allowed and means no locking.
    class csAutoLock
    {
    public:
        explicit csAutoLock(Mutex* mutex);
        /// Locks without the null test.
        explicit csAutoLock(Mutex& mutex) : m_mutex(&mutex) { mutex.lock(); }
        // Virtual: the guard is handed around as a polymorphic object.
        virtual ~csAutoLock();
        csAutoLock(const csAutoLock&) = delete;
        csAutoLock& operator=(const csAutoLock&) = delete;

    private:
        Mutex* m_mutex;
    };
}
