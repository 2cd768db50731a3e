#pragma once

#include "core/containers/List.h"
#include "core/string/String8.h"
#include "core/thread/Fwd.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"

#include <cstdint>

namespace TYG
{
    /// Runs queued tasks one at a time on the "taskManager" thread and hands each
    /// result back on the main thread. update() and stop() belong to the main thread.
    class TaskManager
    {
    public:
        /// What an aborted task's end function receives instead of a result.
        static constexpr uint32_t kAbortResult = static_cast<uint32_t>(-509);
        /// Row of the thread-settings table the worker runs as.
        static constexpr uint32_t kThreadSettingsIndex = 9;

        class Task
        {
        public:
            /// Runs on the worker thread; the answer goes to the end function.
            using RunFunction = uint32_t (*)(void* argument);
            /// Runs on the main thread with the run function's answer, or kAbortResult.
            using EndFunction = void (*)(void* argument, uint32_t result);

            Task(RunFunction run, EndFunction end, void* argument, const char* name);

            void run();
            void end();
            void abort();

            RunFunction m_run;   // null runs nothing and keeps the result 0
            EndFunction m_end;   // may be null
            uint32_t m_result;
            void* m_argument;
            String8 m_name;
        };

        /// Creates the single instance once (memory id 10); answers it.
        static TaskManager* createInstance();
        /// Null before createInstance and after releaseInstance.
        static TaskManager* get();
        static void releaseInstance();

        TaskManager();
        /// Stops the worker, then aborts what is left.
        ~TaskManager();
        TaskManager(const TaskManager&) = delete;
        TaskManager& operator=(const TaskManager&) = delete;

        /// Starts the worker thread once. False when there is no thread manager or no thread.
        bool start();
        /// Once per frame, main thread: ends a finished task, hands the next one to the worker.
        void update();
        /// Wakes the worker to leave once its current task returns; nothing is aborted here.
        void requestExit();
        /// Joins the worker, then calls kAbortResult on the current task and every queued
        /// one in order and deletes them. No end function runs while a run function may.
        void stop();

        /// Appends a task; it is owned by the manager from now on. False when out of memory.
        bool addTask(Task::RunFunction run, Task::EndFunction end, void* argument, const char* name);
        /// Run functions may poll this to give up early when the manager stops.
        bool isExitRequested();
        /// True from the update that hands a task over until the worker has finished it.
        bool isTaskRunning();
        /// Queued tasks not yet handed to the worker.
        uint32_t getQueuedTaskCount() const { return static_cast<uint32_t>(m_queue.size()); }
        bool hasWorker() const { return m_thread != nullptr; }

        /// Body of the worker thread; the argument is the manager. Answers 0.
        static uint32_t workerMain(void* manager);

    private:
        static constexpr uint32_t kNoFrame = 0xFFFFFFFFu;

        Mutex m_mutex;
        ThreadEvent m_event;      // "CondEventTM", auto-reset: wakes the worker
        bool m_exit;              // under m_mutex
        Task* m_running;          // handed to the worker; null while it is idle; under m_mutex
        list<Task*> m_queue;      // main thread only; first in, first out
        Task* m_current;          // main thread only: taken from the queue, owned until its end ran
        Thread* m_thread;         // owned: the worker's row is not kept by the thread manager
        uint32_t m_lastFrame;     // frame of the last update that did work

        static TaskManager* s_instance;
    };
}
