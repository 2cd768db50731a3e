#include "platform/sdk/Foundation/NSURLSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_registryMutex;
        std::vector<NSURLSession*> s_sessions;
        std::atomic<bool> s_isAvailable{true};

        /// The finished download's file: deleted with the last copy of the callback holding it.
        struct TemporaryFile
        {
            explicit TemporaryFile(std::string location) : path(std::move(location)) {}
            ~TemporaryFile() { ::unlink(path.c_str()); }
            TemporaryFile(const TemporaryFile&) = delete;
            TemporaryFile& operator=(const TemporaryFile&) = delete;
            std::string path;
        };

        std::string temporaryFolder(const NSURLSessionConfiguration& configuration)
        {
            if (!configuration.temporaryDirectory.empty())
                return configuration.temporaryDirectory;
            const char* tmp = std::getenv("TMPDIR");
            return tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp";
        }

        bool writeAll(int fd, const uint8_t* bytes, size_t length, int& writeErrno)
        {
            while (length > 0)
            {
                const ssize_t written = ::write(fd, bytes, length);
                if (written < 0)
                {
                    if (errno == EINTR)
                        continue;
                    writeErrno = errno;
                    return false;
                }
                bytes += written;
                length -= static_cast<size_t>(written);
            }
            return true;
        }
    }

    NSURLSessionConfiguration NSURLSessionConfiguration::backgroundSessionConfigurationWithIdentifier(const std::string& identifier)
    {
        NSURLSessionConfiguration configuration;
        configuration.identifier = identifier;
        return configuration;
    }

    NSURLSessionConfiguration NSURLSessionConfiguration::backgroundSessionConfiguration(const std::string& identifier)
    {
        return backgroundSessionConfigurationWithIdentifier(identifier);
    }

    // ---- task

    NSURLSessionDownloadTask::NSURLSessionDownloadTask(NSURLSession& session, NSURLRequest request, uint64_t identifier)
        : m_session(session), m_request(std::move(request)), m_identifier(identifier), m_transfer(m_request)
    {
    }

    void NSURLSessionDownloadTask::resume()
    {
        std::lock_guard<std::mutex> lock(m_session.m_mutex);
        State expected = State::Suspended;
        if (m_session.m_isStopping || !m_state.compare_exchange_strong(expected, State::Running))
            return;
        ++m_session.m_runningTasks;
        m_worker = std::thread([this] { work(); });
    }

    void NSURLSessionDownloadTask::cancel()
    {
        State expected = State::Running;
        if (m_state.compare_exchange_strong(expected, State::Canceling))
        {
            m_transfer.cancel();
            return;
        }
        expected = State::Suspended;
        if (m_state.compare_exchange_strong(expected, State::Completed))
        {
            NSError error;
            error.code = NSURLErrorCancelled;
            error.localizedDescription = "cancelled";
            error.failingURLString = m_request.url;
            m_session.post([this, error] { m_session.m_delegate->didCompleteWithError(m_session, *this, &error); });
        }
    }

    void NSURLSessionDownloadTask::work()
    {
        NSURLSession& session = m_session;
        std::string location = temporaryFolder(session.m_configuration) + "/CFNetworkDownload_XXXXXX.tmp";
        std::optional<NSError> failure;
        const int fd = ::mkstemps(location.data(), 4);
        if (fd < 0)
        {
            NSError error;
            error.code = errno == ENOSPC ? int64_t(NSPOSIXErrorNoSpace) : int64_t(NSURLErrorCannotWriteToFile);
            error.localizedDescription = "The temporary file could not be created.";
            error.failingURLString = m_request.url;
            failure = error;
        }
        else
        {
            int64_t expected = -1;
            int64_t total = 0;
            NSURLTransfer::Handlers handlers;
            handlers.onResponse = [&](const NSURLResponse& response) {
                expected = response.expectedContentLength;
                m_expectedBytes.store(expected);
            };
            handlers.onData = [&](const uint8_t* bytes, size_t length, int& writeErrno) {
                if (!writeAll(fd, bytes, length, writeErrno))
                    return false;
                total += static_cast<int64_t>(length);
                m_receivedBytes.store(total);
                const int64_t chunk = static_cast<int64_t>(length);
                session.post([this, chunk, written = total, expected] {
                    m_session.m_delegate->didWriteData(m_session, *this, chunk, written, expected);
                });
                return true;
            };
            failure = m_transfer.run(handlers);
            ::close(fd);
            if (!failure.has_value())
            {
                auto file = std::make_shared<TemporaryFile>(location);
                session.post([this, file] { m_session.m_delegate->didFinishDownloadingToURL(m_session, *this, file->path); });
            }
            else
                ::unlink(location.c_str());
        }
        m_state.store(State::Completed);
        session.post([this, failure] {
            m_session.m_delegate->didCompleteWithError(m_session, *this, failure.has_value() ? &*failure : nullptr);
        });
        session.taskEnded();
    }

    // ---- session

    NSURLSession::NSURLSession(const NSURLSessionConfiguration& configuration, NSURLSessionDelegate* delegate)
        : m_configuration(configuration), m_delegate(delegate)
    {
    }

    NSURLSession::~NSURLSession() { stop(); }

    NSURLSession* NSURLSession::sessionWithConfiguration(const NSURLSessionConfiguration& configuration,
                                                         NSURLSessionDelegate* delegate)
    {
        if (delegate == nullptr)
            return nullptr;
        NSURLSession* session = new NSURLSession(configuration, delegate);
        std::lock_guard<std::mutex> lock(s_registryMutex);
        s_sessions.push_back(session);
        return session;
    }

    void NSURLSession::destroySession(NSURLSession* session)
    {
        {
            std::lock_guard<std::mutex> lock(s_registryMutex);
            const auto it = std::find(s_sessions.begin(), s_sessions.end(), session);
            if (it == s_sessions.end())
                return;
            s_sessions.erase(it);
        }
        delete session;
    }

    void NSURLSession::shutdownAll()
    {
        std::vector<NSURLSession*> sessions;
        {
            std::lock_guard<std::mutex> lock(s_registryMutex);
            sessions.swap(s_sessions);
        }
        for (NSURLSession* session : sessions)
            delete session;
    }

    uint32_t NSURLSession::liveSessionCount()
    {
        std::lock_guard<std::mutex> lock(s_registryMutex);
        return static_cast<uint32_t>(s_sessions.size());
    }

    void NSURLSession::setAvailable(bool isAvailable) { s_isAvailable.store(isAvailable); }
    bool NSURLSession::isAvailable() { return s_isAvailable.load(); }

    NSURLSessionDownloadTask* NSURLSession::downloadTaskWithRequest(const NSURLRequest& request)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_isValid)
            return nullptr;
        NSURLRequest taskRequest = request;
        taskRequest.timeoutInterval = m_configuration.timeoutIntervalForRequest;
        m_tasks.push_back(std::unique_ptr<NSURLSessionDownloadTask>(
            new NSURLSessionDownloadTask(*this, std::move(taskRequest), m_nextTaskIdentifier++)));
        return m_tasks.back().get();
    }

    void NSURLSession::invalidateAndCancel()
    {
        std::vector<NSURLSessionDownloadTask*> tasks;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isValid = false;
            for (const auto& task : m_tasks)
                tasks.push_back(task.get());
        }
        for (NSURLSessionDownloadTask* task : tasks)
            task->cancel();
    }

    bool NSURLSession::isValid() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_isValid;
    }

    bool NSURLSession::waitUntilIdle(double timeoutSeconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                  [this] { return m_runningTasks == 0 && m_queue.empty() && !m_isDelivering; });
    }

    void NSURLSession::post(std::function<void()> work)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_isStopping)
            return;
        m_queue.push_back(std::move(work));
        if (!m_delegateThread.joinable())
            m_delegateThread = std::thread([this] { delegateLoop(); });
        m_changed.notify_all();
    }

    void NSURLSession::taskEnded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_runningTasks;
        if (m_runningTasks == 0 && !m_isStopping)
            m_queue.push_back([this] { m_delegate->URLSessionDidFinishEventsForBackgroundURLSession(*this); });
        m_changed.notify_all();
    }

    void NSURLSession::delegateLoop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_changed.wait(lock, [this] { return m_isStopping || !m_queue.empty(); });
            if (m_isStopping)
                return;
            std::function<void()> work = std::move(m_queue.front());
            m_queue.pop_front();
            m_isDelivering = true;
            lock.unlock();
            work();
            work = nullptr; // a finished download's file goes here, after its callback
            lock.lock();
            m_isDelivering = false;
            m_changed.notify_all();
        }
    }

    void NSURLSession::stop()
    {
        invalidateAndCancel();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isStopping = true; // no task starts and nothing is queued from here on
            m_changed.notify_all();
        }
        for (const auto& task : m_tasks)
            if (task->m_worker.joinable())
                task->m_worker.join();
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            dropped.swap(m_queue);
        }
        if (m_delegateThread.joinable())
            m_delegateThread.join();
        dropped.clear();
    }
}
