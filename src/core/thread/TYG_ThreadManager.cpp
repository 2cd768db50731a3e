#include "core/thread/TYG_ThreadManager.h"

#include "core/string/String8.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <sched.h>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kReservedThreads = 20;
    }

    TYG_ThreadManager::TYG_ThreadManager()
    {
        m_threads.reserve(kReservedThreads);
        m_mutex.init();
        getThreadSettingsTable()[0].setOsThreadId(getCurrentThreadId());
    }

    TYG_ThreadManager::~TYG_ThreadManager()
    {
        // The size is read under the mutex: the ending threads change the list.
        while (getKeptThreadCount() != 0)
            waitStep();
        // The last ending thread may still be between its erase and its unlock;
        // taking the mutex once waits for it. It touches nothing of ours after that.
        m_mutex.lock();
        m_mutex.unlock();
        m_mutex.destroy();
    }

    uint32_t TYG_ThreadManager::getKeptThreadCount()
    {
        csAutoLock lock(m_mutex);
        return static_cast<uint32_t>(m_threads.size());
    }

    void TYG_ThreadManager::dumpThreads()
    {
        csAutoLock lock(m_mutex);
        for (Thread* thread : m_threads)
        {
            String8 priority = getPriorityName(static_cast<int32_t>(thread->getPriority()));
            String8 hardwareThread = getHardwareThreadName(static_cast<int32_t>(thread->getAffinity()));
            (void)priority;
            (void)hardwareThread;
        }
    }

    void TYG_ThreadManager::removeThread(Thread* thread)
    {
        csAutoLock lock(m_mutex);
        for (auto it = m_threads.begin(); it != m_threads.end(); ++it)
        {
            if (*it == thread)
            {
                m_threads.erase(it);
                delete thread;
                return;
            }
        }
    }

    Thread* TYG_ThreadManager::createThread(ThreadEntry entry, void* argument, const ThreadSettings& settings)
    {
        csAutoLock lock(m_mutex);
        Thread* thread = new (MemoryId::ID_DATA_OBJECTS) Thread();
        if (!thread)
            return nullptr;
        // The place in the list is taken before the start so that a running thread
        // is never left out of it. The thread cannot reach removeThread before we unlock.
        if (settings.m_keep && !m_threads.push_back(thread))
        {
            delete thread;
            return nullptr;
        }
        // A thread that never started would never remove itself, and the
        // destructor would wait for it forever: it is neither kept nor returned.
        if (!thread->start(entry, argument, settings))
        {
            if (settings.m_keep)
                m_threads.erase(m_threads.end() - 1);
            delete thread;
            return nullptr;
        }
        // We delete a kept thread's object when its entry returns, so nobody joins
        // it; detached, the system frees the thread itself as it ends.
        if (settings.m_keep)
            thread->detach();
        return thread;
    }

    void TYG_ThreadManager::waitStep() { sched_yield(); }
}
