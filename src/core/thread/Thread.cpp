#include "core/thread/Thread.h"

#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadManager.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

namespace TYG
{
    namespace
    {
        Thread::CreateFunction s_createFunction = &pthread_create;
        // Set on the main thread, read by every ending thread.
        std::atomic<Thread::EndObserver> s_endObserver{nullptr};

        // The system keeps 15 characters and the terminator; the settings keep the full name.
        constexpr size_t kOsNameSize = 16;
    }

    Thread::Thread()
        : m_handle{}
        , m_priority(0)
        , m_affinity(0)
        , m_startRecord{nullptr, nullptr, nullptr, 0}
        , m_settings()
        , m_schedulingPriority(0)
        , m_stackSize(0)
        , m_state(State::NotStarted)
    {
    }

    Thread::~Thread() = default;

    bool Thread::start(ThreadEntry entry, void* argument, const ThreadSettings& settings)
    {
        if (m_state != State::NotStarted)
            return false;

        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        const size_t minimum = std::max<size_t>(kMinimumStackSize, PTHREAD_STACK_MIN);
        const size_t stackSize = std::max<size_t>(settings.m_stackSize, minimum);
        m_stackSize = static_cast<uint32_t>(std::min<size_t>(stackSize, UINT32_MAX));
        pthread_attr_setstacksize(&attributes, stackSize);

        setSettings(settings);
        m_startRecord = ThreadStartRecord{entry, argument, this, settings.m_engineThreadIndex};
        setPriority(static_cast<uint32_t>(settings.m_priorityClass));

        const int result = s_createFunction(&m_handle, &attributes, &threadMain, &m_startRecord);
        pthread_attr_destroy(&attributes);
        if (result != 0)
            return false;
        m_state = State::Joinable;
        return true;
    }

    bool Thread::join()
    {
        if (m_state != State::Joinable)
            return false;
        if (pthread_join(m_handle, nullptr) != 0)
            return false;
        m_state = State::Joined;
        return true;
    }

    bool Thread::detach()
    {
        if (m_state != State::Joinable)
            return false;
        if (pthread_detach(m_handle) != 0)
            return false;
        m_state = State::Detached;
        return true;
    }

    void Thread::setPriority(uint32_t priorityClass)
    {
        m_priority = priorityClass;
        m_schedulingPriority = TYG::getSchedulingPriority(static_cast<int32_t>(priorityClass));
    }

    Thread::CreateFunction Thread::setCreateFunction(CreateFunction function)
    {
        CreateFunction previous = s_createFunction;
        s_createFunction = function ? function : &pthread_create;
        return previous;
    }

    void Thread::setEndObserver(EndObserver observer)
    {
        s_endObserver.store(observer);
    }

    void* threadMain(void* startRecord)
    {
        // Everything needed from the Thread is copied now: a kept thread's object is
        // deleted inside removeThread, and a creator may delete its own once joined.
        const ThreadStartRecord record = *static_cast<const ThreadStartRecord*>(startRecord);
        char osName[kOsNameSize];
        std::strncpy(osName, record.m_thread->getSettings().getName(), kOsNameSize - 1);
        osName[kOsNameSize - 1] = 0;
        pthread_setname_np(pthread_self(), osName);

        if (record.m_engineIndex < kThreadSettingsCount)
        {
            ThreadSettings& entry = getThreadSettingsTable()[record.m_engineIndex];
            if (entry.m_register)
                ThreadInfo::registerThreadEngineIndex(record.m_engineIndex);
            entry.setOsThreadId(getCurrentThreadId());
        }
        else
        {
            // Rows past the table have no entry to write; they count as outside it.
            ThreadInfo::registerThreadEngineIndex(ThreadInfo::kInvalidEngineIndex);
        }

        const uint32_t result = record.m_entry(record.m_argument);

        // The Thread still exists here: a kept one goes inside removeThread, any other only
        // once its creator has joined it.
        if (Thread::EndObserver observer = s_endObserver.load())
            observer(record.m_thread->getSettings().getName());

        if (ThreadManager* manager = ThreadManager::getptr())
            manager->removeThread(record.m_thread);
        ThreadInfo::unregisterThreadEngineIndex();
        return reinterpret_cast<void*>(static_cast<uintptr_t>(result));
    }
}
