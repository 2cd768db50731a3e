#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadManager.h"

#include <cstdint>

namespace TYG
{
    /// The engine's thread manager. Create it on the main thread: it records that
    /// thread as row 0 ("MainThread") of the settings table.
    class TYG_ThreadManager : public ThreadManager
    {
    public:
        TYG_ThreadManager();
        /// Returns only once every kept thread has ended.
        ~TYG_ThreadManager() override;

        void dumpThreads() override;
        void removeThread(Thread* thread) override;
        Thread* createThread(ThreadEntry entry, void* argument, const ThreadSettings& settings) override;
        /// Yields the processor to the ending threads.
        void waitStep() override;

        /// Threads started and not yet ended whose settings ask to be kept.
        uint32_t getKeptThreadCount();

    private:
        vector<Thread*, MemoryId::ID_VECTOR> m_threads; // kept threads, owned; guarded by m_mutex
        Mutex m_mutex;
    };
}
