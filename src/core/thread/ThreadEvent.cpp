#include "core/thread/ThreadEvent.h"

namespace TYG
{
    void ThreadEvent::create(const char* name, bool autoReset)
    {
        (void)name;
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&m_mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
        pthread_cond_init(&m_condition, nullptr);
        m_signalled = false;
        m_autoReset = autoReset;
    }

    void ThreadEvent::destroy()
    {
        pthread_cond_destroy(&m_condition);
        pthread_mutex_destroy(&m_mutex);
    }

    void ThreadEvent::set()
    {
        pthread_mutex_lock(&m_mutex);
        m_signalled = true;
        if (m_autoReset)
            pthread_cond_signal(&m_condition);
        else
            pthread_cond_broadcast(&m_condition);
        pthread_mutex_unlock(&m_mutex);
    }

    void ThreadEvent::reset()
    {
        pthread_mutex_lock(&m_mutex);
        m_signalled = false;
        pthread_mutex_unlock(&m_mutex);
    }

    void ThreadEvent::wait()
    {
        pthread_mutex_lock(&m_mutex);
        // Re-tested after every wake-up: wake-ups may be spurious, and another
        // waiter may have taken an auto-reset signal first.
        while (!m_signalled)
            pthread_cond_wait(&m_condition, &m_mutex);
        if (m_autoReset)
            m_signalled = false;
        pthread_mutex_unlock(&m_mutex);
    }

    bool ThreadEvent::isSignalled()
    {
        pthread_mutex_lock(&m_mutex);
        const bool signalled = m_signalled;
        pthread_mutex_unlock(&m_mutex);
        return signalled;
    }

    void createEvent(ThreadEvent* event, const char* name, bool autoReset)
    {
        event->create(name ? name : "no_name", autoReset);
    }

    void setEvent(ThreadEvent* event) { event->set(); }

    void resetEvent(ThreadEvent* event) { event->reset(); }

    void waitEvent(ThreadEvent* event) { event->wait(); }

    bool waitEventTimeout(ThreadEvent* event, uint32_t milliseconds)
    {
        (void)milliseconds;
        event->wait();
        return true;
    }

    void destroyEvent(ThreadEvent* event) { event->destroy(); }
}
