#pragma once

#include "platform/sdk/Foundation/NSURLConnection.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TYG::Sdk
{
    class NSURLSession;
    class NSURLSessionDownloadTask;

    struct NSURLSessionConfiguration
    {
        std::string identifier;
        /// Folder the tasks download into; empty: $TMPDIR, else /tmp.
        std::string temporaryDirectory;
        double timeoutIntervalForRequest = 60; // seconds without a connection or data

        static NSURLSessionConfiguration backgroundSessionConfigurationWithIdentifier(const std::string& identifier);
        /// The older call of systems before 8; same result here.
        static NSURLSessionConfiguration backgroundSessionConfiguration(const std::string& identifier);
    };

    /// The session, task and download delegate protocols in one. Every callback runs on the
    /// session's own serial delegate thread, in the order the events happened.
    class NSURLSessionDelegate
    {
    public:
        virtual ~NSURLSessionDelegate() = default;
        virtual void didWriteData(NSURLSession& session, NSURLSessionDownloadTask& task, int64_t bytesWritten,
                                  int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) = 0;
        /// location is a file that is deleted as soon as the callback returns.
        virtual void didFinishDownloadingToURL(NSURLSession& session, NSURLSessionDownloadTask& task,
                                               const std::string& location) = 0;
        /// error is null on success.
        virtual void didCompleteWithError(NSURLSession& session, NSURLSessionDownloadTask& task, const NSError* error) = 0;
        virtual void didResumeAtOffset(NSURLSession& session, NSURLSessionDownloadTask& task, int64_t fileOffset,
                                       int64_t expectedTotalBytes) = 0;
        /// After the last running task of the session has delivered its events.
        virtual void URLSessionDidFinishEventsForBackgroundURLSession(NSURLSession& session) = 0;
    };

    class NSURLSessionDownloadTask
    {
    public:
        enum class State { Suspended, Running, Canceling, Completed };

        const NSURLRequest& originalRequest() const { return m_request; }
        uint64_t taskIdentifier() const { return m_identifier; }
        State state() const { return m_state.load(); }
        /// The announced body length, -1 until the response says (or when it does not).
        int64_t countOfBytesExpectedToReceive() const { return m_expectedBytes.load(); }
        int64_t countOfBytesReceived() const { return m_receivedBytes.load(); }
        /// Starts the transfer on its worker thread; later calls do nothing.
        void resume();
        /// The task ends with NSURLErrorCancelled unless it already ended.
        void cancel();

    private:
        friend class NSURLSession;
        NSURLSessionDownloadTask(NSURLSession& session, NSURLRequest request, uint64_t identifier);
        void work();

        NSURLSession& m_session;
        NSURLRequest m_request;
        uint64_t m_identifier;
        std::atomic<State> m_state{State::Suspended};
        std::atomic<int64_t> m_expectedBytes{-1};
        std::atomic<int64_t> m_receivedBytes{0};
        NSURLTransfer m_transfer;
        std::thread m_worker;
    };

    /// A background session. Sessions are owned by a process-wide list until destroySession or
    /// shutdownAll, which cancel the tasks, join every thread and drop undelivered callbacks.
    class NSURLSession
    {
    public:
        /// The delegate is not owned; it must stay alive until the session is destroyed.
        static NSURLSession* sessionWithConfiguration(const NSURLSessionConfiguration& configuration,
                                                      NSURLSessionDelegate* delegate);
        static void destroySession(NSURLSession* session);
        static void shutdownAll();
        static uint32_t liveSessionCount();

        /// False makes the platform look like one without URL sessions (tests).
        static void setAvailable(bool isAvailable);
        static bool isAvailable();

        /// Null once the session is invalidated. The session owns the task.
        NSURLSessionDownloadTask* downloadTaskWithRequest(const NSURLRequest& request);
        /// Cancels every task; the session gives no task after it.
        void invalidateAndCancel();
        bool isValid() const;
        const NSURLSessionConfiguration& configuration() const { return m_configuration; }

        /// Tests: waits until no task runs and every callback has been delivered; false when the
        /// bound passed first.
        bool waitUntilIdle(double timeoutSeconds);

    private:
        friend class NSURLSessionDownloadTask;
        NSURLSession(const NSURLSessionConfiguration& configuration, NSURLSessionDelegate* delegate);
        ~NSURLSession();
        void stop();
        /// Any thread: queues work for the delegate thread (started on first use).
        void post(std::function<void()> work);
        void taskEnded();
        void delegateLoop();

        NSURLSessionConfiguration m_configuration;
        NSURLSessionDelegate* m_delegate;

        mutable std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_isValid = true;
        bool m_isStopping = false;
        uint32_t m_runningTasks = 0;
        bool m_isDelivering = false;
        std::deque<std::function<void()>> m_queue;
        std::thread m_delegateThread;
        std::vector<std::unique_ptr<NSURLSessionDownloadTask>> m_tasks;
        uint64_t m_nextTaskIdentifier = 1;
    };
}
