#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace TYG::Sdk
{
    /// Error codes the download classes tell apart (the URL loading system's values, plus the
    /// POSIX domain's ENOSPC).
    enum NSURLErrorCode : int64_t
    {
        NSURLErrorUnknown = -1,
        NSURLErrorCancelled = -999,
        NSURLErrorBadURL = -1000,
        NSURLErrorTimedOut = -1001,
        NSURLErrorUnsupportedURL = -1002,
        NSURLErrorNetworkConnectionLost = -1005,
        NSURLErrorNotConnectedToInternet = -1009,
        NSURLErrorBadServerResponse = -1011,
        NSURLErrorFileDoesNotExist = -1100,
        NSURLErrorCannotWriteToFile = -3003,
        NSPOSIXErrorNoSpace = 28,
    };

    struct NSError
    {
        int64_t code = NSURLErrorUnknown;
        std::string localizedDescription;
        std::string failingURLString;
    };

    struct NSURLRequest
    {
        std::string url; // used as given
        int32_t cachePolicy = 0;
        double timeoutInterval = 60; // seconds without a connection or without data

        static NSURLRequest requestWithURL(const std::string& url, int32_t cachePolicy = 0, double timeoutInterval = 60);
    };

    struct NSURLResponse
    {
        std::string url;
        int64_t expectedContentLength = -1; // -1: the response announced no length
        int64_t statusCode = 0;             // 0 for file:// addresses
    };

    /// One transfer of a request's body (http, https and file:// only), run to its end on the
    /// calling thread. Shared by the connection and the session stand-ins; any thread may cancel.
    class NSURLTransfer
    {
    public:
        struct Handlers
        {
            std::function<void(const NSURLResponse&)> onResponse; // once, before any data
            /// False stops the transfer; set writeErrno to say why (ENOSPC maps to 28).
            std::function<bool(const uint8_t* bytes, size_t length, int& writeErrno)> onData;
        };

        explicit NSURLTransfer(NSURLRequest request);
        ~NSURLTransfer();
        NSURLTransfer(const NSURLTransfer&) = delete;
        NSURLTransfer& operator=(const NSURLTransfer&) = delete;

        /// No value on success. A status of 400 or more, a body shorter than announced, a refused
        /// or unresolved host, a time-out and a cancel are errors.
        std::optional<NSError> run(const Handlers& handlers);
        /// The running or next run ends at once with NSURLErrorCancelled.
        void cancel();
        bool isCancelled() const { return m_cancelled.load(); }

    private:
        NSURLRequest m_request;
        std::atomic<bool> m_cancelled{false};
        std::mutex m_wakeMutex;
        void* m_multi = nullptr; // the running transfer's multi handle, to wake it on cancel
    };

    class NSURLConnection;

    /// Every callback runs on the main thread (handed over through DispatchQueue::asyncMain).
    class NSURLConnectionDelegate
    {
    public:
        virtual ~NSURLConnectionDelegate() = default;
        virtual void didReceiveResponse(NSURLConnection& connection, const NSURLResponse& response) = 0;
        virtual void didReceiveData(NSURLConnection& connection, const uint8_t* bytes, size_t length) = 0;
        virtual void didFailWithError(NSURLConnection& connection, const NSError& error) = 0;
        virtual void connectionDidFinishLoading(NSURLConnection& connection) = 0;
    };

    /// A direct download: starts at once on a worker thread. After cancel (or destruction) the
    /// delegate hears nothing more. The delegate may destroy the connection from a callback.
    class NSURLConnection
    {
    public:
        /// Null when the request has no address. The delegate is not owned and must outlive the
        /// connection.
        static std::unique_ptr<NSURLConnection> connectionWithRequest(const NSURLRequest& request,
                                                                      NSURLConnectionDelegate* delegate);
        ~NSURLConnection();
        NSURLConnection(const NSURLConnection&) = delete;
        NSURLConnection& operator=(const NSURLConnection&) = delete;

        /// Main thread.
        void cancel();
        const NSURLRequest& originalRequest() const { return m_request; }

        /// Tests: connections whose worker has not ended yet.
        static uint32_t liveWorkerCount();

    private:
        struct Link; // what queued callbacks hold: the live flag and the connection
        NSURLConnection(const NSURLRequest& request, NSURLConnectionDelegate* delegate);
        void work();

        NSURLRequest m_request;
        std::shared_ptr<Link> m_link;
        std::shared_ptr<NSURLTransfer> m_transfer;
        std::thread m_worker;
    };
}
