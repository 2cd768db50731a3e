#include "core/thread/Mutex.h"

namespace TYG
{
    // POSIX results are not looked at: a failing lock cannot be recovered from here.
    void Mutex::init()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&m_mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }

    void Mutex::destroy() { pthread_mutex_destroy(&m_mutex); }

    void createMutex(Mutex* mutex) { mutex->init(); }

    void destroyMutex(Mutex* mutex) { mutex->destroy(); }

    void lockMutex(Mutex* mutex) { mutex->lock(); }

    void unlockMutex(Mutex* mutex) { mutex->unlock(); }

    csAutoLock::csAutoLock(Mutex* mutex) : m_mutex(mutex)
    {
        if (m_mutex)
            m_mutex->lock();
    }

    csAutoLock::~csAutoLock()
    {
        if (m_mutex)
            m_mutex->unlock();
    }
}
