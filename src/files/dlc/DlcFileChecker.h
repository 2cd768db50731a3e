#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "files/dlc/DlcContent.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class Thread;

    /// Checks downloaded files against their manifest records on a thread of its own: an
    /// episode bundle takes far longer to read and hash than a frame lasts. post and
    /// takeVerdicts belong to the owner's thread; the checking thread only runs the check.
    class DlcFileChecker
    {
    public:
        /// True when the file at path has the record's size and MD5. Runs on the checking thread.
        using CheckFunction = bool (*)(const String8& path, const DlcContent& record);

        struct Job
        {
            String8 path;      // the file in the content folder
            DlcContent record; // what it must match
            uint64_t size = 0; // the file when the check was posted, to tell a replaced file
            int64_t modified = 0;
            bool matches = false; // the verdict, once checked
        };

        explicit DlcFileChecker(CheckFunction check);
        /// Waits for the check in hand; the jobs not started are dropped.
        ~DlcFileChecker();
        DlcFileChecker(const DlcFileChecker&) = delete;
        DlcFileChecker& operator=(const DlcFileChecker&) = delete;

        /// Before the first post only: the thread reads it without a lock.
        void setCheckFunction(CheckFunction check) { m_check = check; }

        /// Queues a check; the thread starts with the first. Where no thread can be started the
        /// check runs at once, on the caller's thread.
        void post(const Job& job);
        /// Appends the verdicts that came back since the last call, oldest first.
        void takeVerdicts(vector<Job>& out);
        /// Jobs posted whose verdict is not ready yet.
        uint32_t getUnfinishedCount();

    private:
        bool startThread();
        void run();
        static uint32_t threadEntry(void* argument);

        CheckFunction m_check;
        Mutex m_mutex;           // guards m_queued, m_done and m_unfinished
        ThreadEvent m_wakeEvent; // auto reset: new jobs or the stop
        vector<Job> m_queued;
        vector<Job> m_done;
        uint32_t m_unfinished = 0;
        std::atomic<bool> m_stopRequested{false};
        Thread* m_thread = nullptr;   // started with the first post; joined by the destructor
        bool m_threadFailed = false; // the platform refused the thread: checks run inline
    };
}
