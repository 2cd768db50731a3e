#include "platform/sdk/Foundation/NSURLConnection.h"

#include "platform/sdk/Dispatch/DispatchQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

namespace TYG::Sdk
{
    namespace
    {
        std::atomic<uint32_t> s_liveWorkers{0};

        void initCurlOnce()
        {
            static std::once_flag once;
            std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        }

        struct TransferState
        {
            const NSURLTransfer::Handlers* handlers = nullptr;
            CURL* easy = nullptr;
            bool isResponseSent = false;
            int writeErrno = 0;
            bool isWriteRefused = false;
        };

        void sendResponse(TransferState& state, const std::string& url)
        {
            if (state.isResponseSent)
                return;
            state.isResponseSent = true;
            NSURLResponse response;
            response.url = url;
            curl_off_t length = -1;
            if (curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
                response.expectedContentLength = static_cast<int64_t>(length);
            long status = 0;
            if (curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
                response.statusCode = status;
            if (state.handlers->onResponse)
                state.handlers->onResponse(response);
        }

        size_t writeBody(char* bytes, size_t size, size_t count, void* user)
        {
            TransferState& state = *static_cast<TransferState*>(user);
            const size_t length = size * count;
            char* url = nullptr;
            curl_easy_getinfo(state.easy, CURLINFO_EFFECTIVE_URL, &url);
            sendResponse(state, url != nullptr ? url : "");
            if (length == 0 || !state.handlers->onData)
                return length;
            if (!state.handlers->onData(reinterpret_cast<const uint8_t*>(bytes), length, state.writeErrno))
            {
                state.isWriteRefused = true;
                return 0; // makes libcurl stop with a write error
            }
            return length;
        }

        int64_t codeOf(CURLcode result, const TransferState& state)
        {
            switch (result)
            {
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
                return NSURLErrorNotConnectedToInternet;
            case CURLE_OPERATION_TIMEDOUT:
                return NSURLErrorTimedOut;
            case CURLE_PARTIAL_FILE:
            case CURLE_RECV_ERROR:
            case CURLE_GOT_NOTHING:
                return NSURLErrorNetworkConnectionLost;
            case CURLE_HTTP_RETURNED_ERROR:
                return NSURLErrorBadServerResponse;
            case CURLE_FILE_COULDNT_READ_FILE:
                return NSURLErrorFileDoesNotExist;
            case CURLE_UNSUPPORTED_PROTOCOL:
                return NSURLErrorUnsupportedURL;
            case CURLE_URL_MALFORMAT:
                return NSURLErrorBadURL;
            case CURLE_ABORTED_BY_CALLBACK:
                return NSURLErrorCancelled;
            case CURLE_WRITE_ERROR:
                if (state.isWriteRefused)
                    return state.writeErrno == ENOSPC ? int64_t(NSPOSIXErrorNoSpace) : int64_t(NSURLErrorCannotWriteToFile);
                return NSURLErrorCannotWriteToFile;
            default:
                return NSURLErrorUnknown;
            }
        }
    }

    NSURLRequest NSURLRequest::requestWithURL(const std::string& url, int32_t cachePolicy, double timeoutInterval)
    {
        NSURLRequest request;
        request.url = url;
        request.cachePolicy = cachePolicy;
        request.timeoutInterval = timeoutInterval;
        return request;
    }

    NSURLTransfer::NSURLTransfer(NSURLRequest request) : m_request(std::move(request)) { initCurlOnce(); }

    NSURLTransfer::~NSURLTransfer() = default;

    void NSURLTransfer::cancel()
    {
        m_cancelled.store(true);
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        if (m_multi != nullptr)
            curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }

    std::optional<NSError> NSURLTransfer::run(const Handlers& handlers)
    {
        NSError error;
        error.failingURLString = m_request.url;
        CURL* easy = curl_easy_init();
        CURLM* multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr)
        {
            if (easy != nullptr)
                curl_easy_cleanup(easy);
            if (multi != nullptr)
                curl_multi_cleanup(multi);
            error.localizedDescription = "The transfer could not be set up.";
            return error;
        }

        TransferState state;
        state.handlers = &handlers;
        state.easy = easy;
        const long timeout = std::max(1L, static_cast<long>(std::ceil(m_request.timeoutInterval)));
        curl_easy_setopt(easy, CURLOPT_URL, m_request.url.c_str());
        // Only the schemes the game downloads with; a redirect may not switch to file://.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
        // The request's time-out is an idle time: fail when less than a byte a second arrives for that long.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
        curl_multi_add_handle(multi, easy);
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_multi = multi;
        }

        CURLcode result = CURLE_OK;
        bool isDone = false;
        while (!isDone)
        {
            if (m_cancelled.load())
            {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK)
            {
                result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                {
                    result = message->data.result;
                    isDone = true;
                }
            if (!isDone && running == 0)
                isDone = true;
            if (!isDone)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (result == CURLE_OK)
            sendResponse(state, m_request.url); // an empty body still has a response

        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_multi = nullptr;
        }
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);

        if (result == CURLE_OK)
            return std::nullopt;
        error.code = codeOf(result, state);
        error.localizedDescription = curl_easy_strerror(result);
        return error;
    }

    struct NSURLConnection::Link
    {
        NSURLConnection* connection = nullptr;
        NSURLConnectionDelegate* delegate = nullptr;
        bool isLive = true; // main thread only
    };

    NSURLConnection::NSURLConnection(const NSURLRequest& request, NSURLConnectionDelegate* delegate)
        : m_request(request), m_link(std::make_shared<Link>()), m_transfer(std::make_shared<NSURLTransfer>(request))
    {
        m_link->connection = this;
        m_link->delegate = delegate;
    }

    std::unique_ptr<NSURLConnection> NSURLConnection::connectionWithRequest(const NSURLRequest& request,
                                                                            NSURLConnectionDelegate* delegate)
    {
        if (request.url.empty() || delegate == nullptr)
            return nullptr;
        std::unique_ptr<NSURLConnection> connection(new NSURLConnection(request, delegate));
        ++s_liveWorkers;
        connection->m_worker = std::thread([raw = connection.get()] { raw->work(); });
        return connection;
    }

    NSURLConnection::~NSURLConnection()
    {
        cancel();
        if (m_worker.joinable())
            m_worker.join();
    }

    void NSURLConnection::cancel()
    {
        m_link->isLive = false;
        m_transfer->cancel();
    }

    uint32_t NSURLConnection::liveWorkerCount() { return s_liveWorkers.load(); }

    void NSURLConnection::work()
    {
        // The worker touches only the transfer and copies of the shared pointers: the
        // connection may be destroyed on the main thread while queued callbacks wait.
        std::shared_ptr<Link> link = m_link;
        std::shared_ptr<NSURLTransfer> transfer = m_transfer;
        NSURLTransfer::Handlers handlers;
        handlers.onResponse = [link](const NSURLResponse& response) {
            DispatchQueue::asyncMain([link, response] {
                if (link->isLive)
                    link->delegate->didReceiveResponse(*link->connection, response);
            });
        };
        handlers.onData = [link](const uint8_t* bytes, size_t length, int&) {
            std::vector<uint8_t> chunk(bytes, bytes + length);
            DispatchQueue::asyncMain([link, chunk = std::move(chunk)] {
                if (link->isLive)
                    link->delegate->didReceiveData(*link->connection, chunk.data(), chunk.size());
            });
            return true;
        };
        const std::optional<NSError> error = transfer->run(handlers);
        if (error.has_value())
            DispatchQueue::asyncMain([link, failure = *error] {
                if (link->isLive)
                {
                    link->isLive = false;
                    link->delegate->didFailWithError(*link->connection, failure);
                }
            });
        else
            DispatchQueue::asyncMain([link] {
                if (link->isLive)
                {
                    link->isLive = false;
                    link->delegate->connectionDidFinishLoading(*link->connection);
                }
            });
        --s_liveWorkers;
    }
}
