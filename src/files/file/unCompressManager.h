#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Fwd.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "files/path/Path.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class Filepack;

    /// Inflates compressed bundle files ahead of their use on the "Uncompression" thread.
    /// A posted path is opened at once with its stored bytes loaded; the thread inflates it
    /// and leaves it in file cache 0, where the next open of the path takes it from. The
    /// loading thread collects finished paths with getFinishedRequests.
    ///
    /// Threads: start, stop and the destructor on the owner's thread; addRequest, beginBatch,
    /// waitAllDone and getFinishedRequests on one loading thread at a time.
    class unCompressManager : public TemplateSingleton<unCompressManager>
    {
    public:
        struct FileUnCompressRequest
        {
            Path path;                     // as posted; the key in cache 0 and for the caller
            Filepack* filepack = nullptr;  // stored bytes loaded, not inflated; null once the
                                           // request is finished (the file went to cache 0 or was
                                           // closed) and when nothing held the path
        };

        typedef vector<FileUnCompressRequest, MemoryId::ID_VECTOR> RequestList;

        unCompressManager();
        /// Stops the thread if it still runs and waits for its end before anything goes;
        /// files of requests never processed are closed.
        virtual ~unCompressManager();
        unCompressManager(const unCompressManager&) = delete;
        unCompressManager& operator=(const unCompressManager&) = delete;

        /// Creates the events and mutexes and starts the thread. False when there is no
        /// thread manager or the thread could not be created (requests then stay pending).
        bool start();
        /// Asks the thread to end after the file it is inflating. Unless immediate, returns
        /// only once the thread has ended. Requests not yet processed stay with the manager.
        void stop(bool immediate);

        /// Opens the path for inflating and queues it. A path that nothing holds is finished
        /// all the same, with a null file.
        void addRequest(const Path& path);
        /// Hands the finished requests over, in finishing order; out's previous contents are dropped.
        void getFinishedRequests(RequestList& out);
        void beginBatch();
        /// Waits until every request posted since beginBatch has finished; returns at once
        /// without an open batch or once the thread has ended.
        void waitAllDone();

        static uint32_t threadEntry(void* manager);

        /// Requests queued and not yet taken by the thread; for tests.
        uint32_t getPendingCount();
        bool isRunning() const { return m_running.load(); }

    private:
        void run();
        void processRequests();
        /// Hands an inflated (or still compressed) file to cache 0, else closes it.
        void storeInCache(FileUnCompressRequest& request);
        static void closeRequests(RequestList& requests);
        void joinThread();

        Mutex m_requestMutex;        // guards m_pending, m_working, m_busy, m_waitAllDone's test
        Mutex m_doneMutex;           // guards m_done; never held with m_requestMutex
        ThreadEvent m_runEventExit;  // manual reset: new requests, a wait for all, or exit
        ThreadEvent m_allDoneEvent;  // manual reset: the waited-for batch has nothing left
        ThreadEvent m_exitEvent;     // manual reset: the thread's loop has ended
        RequestList m_working;
        RequestList m_pending;
        RequestList m_done;
        bool m_batchActive = false;  // the loading thread's own flag
        std::atomic<bool> m_waitAllDone{false};
        std::atomic<bool> m_exit{false};
        bool m_busy = false;
        std::atomic<bool> m_running{false}; // the thread is inside run()
        bool m_started = false;      // start was called
        Thread* m_thread = nullptr;  // owned and joined here; null when not running or joined
    };

    /// Inflates one zlib stream into destination. The bytes written on success, 0 on any
    /// zlib error (corrupt data, a destination too small, no memory).
    uint32_t uncompressBuffer(void* destination, uint32_t destinationSize, const void* source, uint32_t sourceSize);
}
