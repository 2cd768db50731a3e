#include "files/dlc/DlcFileChecker.h"

#include "core/thread/Thread.h"
#include "files/dlc/DlcManager.h"

namespace TYG
{
    DlcFileChecker::DlcFileChecker(CheckFunction check) : m_check(check)
    {
        m_mutex.init();
        createEvent(&m_wakeEvent, nullptr, true);
    }

    DlcFileChecker::~DlcFileChecker()
    {
        if (m_thread != nullptr)
        {
            m_stopRequested.store(true);
            setEvent(&m_wakeEvent);
            m_thread->join();
            delete m_thread;
            m_thread = nullptr;
        }
        destroyEvent(&m_wakeEvent);
        m_mutex.destroy();
    }

    bool DlcFileChecker::startThread()
    {
        // The scan thread's record under another name: same stack and string slots. The
        // destructor joins it.
        ThreadSettings settings = DlcManager::getThreadSettings();
        settings.setName("Dlc File Check");
        Thread* thread = DlcManager::startJoinedThread(&DlcFileChecker::threadEntry, this, settings);
        m_thread = thread;
        return thread != nullptr;
    }

    void DlcFileChecker::post(const Job& job)
    {
        if (m_thread == nullptr && !m_threadFailed && !startThread())
            m_threadFailed = true;
        bool isQueued = false;
        if (!m_threadFailed)
        {
            csAutoLock lock(m_mutex);
            isQueued = m_queued.push_back(job);
            if (isQueued)
                ++m_unfinished;
        }
        if (isQueued)
        {
            setEvent(&m_wakeEvent);
            return;
        }
        // No thread, or no memory to queue: a verdict late is better than one never given.
        Job done(job);
        done.matches = m_check != nullptr && m_check(done.path, done.record);
        csAutoLock lock(m_mutex);
        m_done.push_back(done);
    }

    void DlcFileChecker::takeVerdicts(vector<Job>& out)
    {
        csAutoLock lock(m_mutex);
        for (const Job& job : m_done)
            out.push_back(job);
        m_done.clear();
    }

    uint32_t DlcFileChecker::getUnfinishedCount()
    {
        csAutoLock lock(m_mutex);
        return m_unfinished;
    }

    uint32_t DlcFileChecker::threadEntry(void* argument)
    {
        static_cast<DlcFileChecker*>(argument)->run();
        return 0;
    }

    void DlcFileChecker::run()
    {
        for (;;)
        {
            waitEvent(&m_wakeEvent);
            for (;;)
            {
                if (m_stopRequested.load())
                    return;
                Job job;
                {
                    csAutoLock lock(m_mutex);
                    if (m_queued.empty())
                        break;
                    job = m_queued[0];
                    m_queued.erase(m_queued.begin());
                }
                job.matches = m_check != nullptr && m_check(job.path, job.record);
                csAutoLock lock(m_mutex);
                m_done.push_back(job);
                --m_unfinished;
            }
        }
    }
}
