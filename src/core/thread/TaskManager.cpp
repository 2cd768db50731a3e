#include "core/thread/TaskManager.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadSettings.h"

namespace TYG
{
    TaskManager* TaskManager::s_instance = nullptr;

    TaskManager::Task::Task(RunFunction run, EndFunction end, void* argument, const char* name)
        : m_run(run), m_end(end), m_result(0), m_argument(argument), m_name(name)
    {
    }

    void TaskManager::Task::run()
    {
        if (m_run)
            m_result = m_run(m_argument);
    }

    void TaskManager::Task::end()
    {
        if (m_end)
            m_end(m_argument, m_result);
    }

    void TaskManager::Task::abort()
    {
        if (m_end)
            m_end(m_argument, kAbortResult);
    }

    TaskManager* TaskManager::createInstance()
    {
        if (!s_instance)
            s_instance = new (MemoryId::ID_MANAGERS) TaskManager();
        return s_instance;
    }

    TaskManager* TaskManager::get()
    {
        return s_instance;
    }

    void TaskManager::releaseInstance()
    {
        delete s_instance;
        s_instance = nullptr;
    }

    TaskManager::TaskManager()
        : m_exit(false), m_running(nullptr), m_current(nullptr), m_thread(nullptr), m_lastFrame(kNoFrame)
    {
        m_mutex.init();
        createEvent(&m_event, "CondEventTM", true);
    }

    TaskManager::~TaskManager()
    {
        stop();
        destroyEvent(&m_event);
        m_mutex.destroy();
    }

    bool TaskManager::start()
    {
        if (m_thread)
            return true;
        ThreadManager* threads = ThreadManager::getptr();
        if (!threads)
            return false;
        m_thread = threads->createThread(&TaskManager::workerMain, this,
                                         getThreadSettingsTable()[kThreadSettingsIndex]);
        return m_thread != nullptr;
    }

    void TaskManager::update()
    {
        // Without the record there is no frame to compare: every call does work.
        if (Singletons* singletons = Singletons::get())
        {
            const uint32_t frame = singletons->getFrameCounter();
            if (frame == m_lastFrame)
                return;
            m_lastFrame = frame;
        }

        {
            csAutoLock lock(m_mutex);
            if (m_running)
                return;
        }

        // The worker has let go of the current task: its result is ready.
        if (m_current)
        {
            m_current->end();
            delete m_current;
            m_current = nullptr;
        }

        if (!m_queue.empty())
        {
            m_current = m_queue.front();
            m_queue.erase(m_queue.begin());
            csAutoLock lock(m_mutex);
            m_running = m_current;
            setEvent(&m_event);
        }
    }

    void TaskManager::requestExit()
    {
        if (!m_thread)
            return;
        csAutoLock lock(m_mutex);
        m_exit = true;
        setEvent(&m_event);
    }

    void TaskManager::stop()
    {
        // The worker is joined before any end function runs: an aborted task's
        // argument may be freed by its end function while the run function still
        // uses it, and the current task is deleted right after.
        if (m_thread)
        {
            requestExit();
            m_thread->join();
            delete m_thread;
            m_thread = nullptr;
        }
        {
            csAutoLock lock(m_mutex);
            m_running = nullptr;
            m_exit = false;
        }

        if (m_current)
        {
            m_current->abort();
            delete m_current;
            m_current = nullptr;
        }
        for (Task* task : m_queue)
        {
            task->abort();
            delete task;
        }
        m_queue.clear();
    }

    bool TaskManager::addTask(Task::RunFunction run, Task::EndFunction end, void* argument, const char* name)
    {
        Task* task = new (MemoryId::ID_MANAGERS) Task(run, end, argument, name);
        if (!task)
            return false;
        if (!m_queue.push_back(task))
        {
            delete task;
            return false;
        }
        return true;
    }

    bool TaskManager::isExitRequested()
    {
        csAutoLock lock(m_mutex);
        return m_exit;
    }

    bool TaskManager::isTaskRunning()
    {
        csAutoLock lock(m_mutex);
        return m_running != nullptr;
    }

    uint32_t TaskManager::workerMain(void* argument)
    {
        TaskManager* manager = static_cast<TaskManager*>(argument);
        manager->m_mutex.lock();
        while (!manager->m_exit)
        {
            if (!manager->m_running)
            {
                manager->m_mutex.unlock();
                waitEvent(&manager->m_event);
                manager->m_mutex.lock();
                continue;
            }
            // The main thread neither reads nor frees the task until running is null again.
            Task* task = manager->m_running;
            manager->m_mutex.unlock();
            flushThreadPendingReleases();
            task->run();
            manager->m_mutex.lock();
            manager->m_running = nullptr;
        }
        manager->m_mutex.unlock();
        return 0;
    }
}
