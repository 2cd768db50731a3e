#pragma once

#include "core/template/TemplateSingleton.h"
#include "core/thread/Fwd.h"

#include <cstdint>

namespace TYG
{
    class String8;

    /// Creates every engine thread and keeps those whose settings ask for it until
    /// they end. TYG_ThreadManager is the implementation the engine creates.
    class ThreadManager : public TemplateSingleton<ThreadManager>
    {
    public:
        ThreadManager() = default;
        virtual ~ThreadManager() = default;
        /// Per-frame hook of the main thread; nothing to do on this platform.
        virtual void update() {}

        virtual void dumpThreads() = 0;
        /// Called by every engine thread as its entry returns; deletes the thread when kept.
        virtual void removeThread(Thread* thread) = 0;
        /// Null when the platform refused the thread. A kept thread (settings keep flag)
        /// is owned by the manager: its creator must not use the pointer once the entry
        /// may have returned. Any other thread is owned by its creator, who joins and deletes it.
        virtual Thread* createThread(ThreadEntry entry, void* argument, const ThreadSettings& settings) = 0;
        /// One step of the shut-down wait for kept threads.
        virtual void waitStep() = 0;

        /// "Thread_Priority_Idle" ... for classes 0-6, else empty.
        static String8 getPriorityName(int32_t priorityClass);
        /// "Thread_HardwareThread0" ... for 0-7, else empty.
        static String8 getHardwareThreadName(int32_t hardwareThread);
    };
}
