#include "platform/sdk/Foundation/NSURLSession.h"

#include "LocalHttpServer.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TYG::test::nsurl_session_test
{
    namespace fs = std::filesystem;
    using namespace TYG::Sdk;

    // What a session told its delegate, in order, with the thread it said it on.
    class RecordingDelegate : public NSURLSessionDelegate
    {
    public:
        void didWriteData(NSURLSession&, NSURLSessionDownloadTask&, int64_t, int64_t total, int64_t expected) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back("write " + std::to_string(total) + "/" + std::to_string(expected));
            m_threads.push_back(std::this_thread::get_id());
        }
        void didFinishDownloadingToURL(NSURLSession&, NSURLSessionDownloadTask&, const std::string& location) override
        {
            std::ifstream file(location, std::ios::binary);
            std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            std::lock_guard<std::mutex> lock(m_mutex);
            m_location = location;
            m_events.push_back("finish " + body);
            m_threads.push_back(std::this_thread::get_id());
        }
        void didCompleteWithError(NSURLSession&, NSURLSessionDownloadTask&, const NSError* error) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(error != nullptr ? "error " + std::to_string(error->code) : std::string("done"));
            m_threads.push_back(std::this_thread::get_id());
        }
        void didResumeAtOffset(NSURLSession&, NSURLSessionDownloadTask&, int64_t, int64_t) override {}
        void URLSessionDidFinishEventsForBackgroundURLSession(NSURLSession&) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back("all delivered");
            m_threads.push_back(std::this_thread::get_id());
        }

        std::vector<std::string> events()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_events;
        }
        std::vector<std::thread::id> threads()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_threads;
        }
        std::string location()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_location;
        }

    private:
        std::mutex m_mutex;
        std::vector<std::string> m_events;
        std::vector<std::thread::id> m_threads;
        std::string m_location;
    };

    // A port on which nothing listens: bound, then closed.
    uint16_t closedPort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    class NSURLSessionTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(m_server.start());
            char pattern[] = "/tmp/tyg_session_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_tmp = pattern;
            NSURLSessionConfiguration configuration =
                NSURLSessionConfiguration::backgroundSessionConfigurationWithIdentifier("com.kes.tamberl0");
            configuration.temporaryDirectory = m_tmp;
            m_session = NSURLSession::sessionWithConfiguration(configuration, &m_delegate);
            ASSERT_NE(m_session, nullptr);
        }

        void TearDown() override
        {
            NSURLSession::shutdownAll();
            EXPECT_EQ(NSURLSession::liveSessionCount(), 0u);
            m_server.stop();
            std::error_code error;
            fs::remove_all(m_tmp, error);
        }

        std::vector<std::string> download(const std::string& url)
        {
            NSURLSessionDownloadTask* task = m_session->downloadTaskWithRequest(NSURLRequest::requestWithURL(url));
            EXPECT_NE(task, nullptr);
            task->resume();
            EXPECT_TRUE(m_session->waitUntilIdle(20));
            return m_delegate.events();
        }

        TYG::Test::LocalHttpServer m_server;
        RecordingDelegate m_delegate;
        NSURLSession* m_session = nullptr;
        std::string m_tmp;
    };

    TEST_F(NSURLSessionTest, DownloadReportsProgressFinishesToATemporaryFileAndCompletesOnTheDelegateThread)
    {
        m_server.addBody("/pack.ipk", "0123456789");
        const std::vector<std::string> events = download(m_server.url("/pack.ipk"));
        ASSERT_GE(events.size(), 4u);
        EXPECT_EQ(events.back(), "all delivered");
        EXPECT_EQ(events[events.size() - 2], "done");
        EXPECT_EQ(events[events.size() - 3], "finish 0123456789");
        EXPECT_EQ(events[events.size() - 4], "write 10/10");
        // One serial delegate thread, not the caller's.
        for (std::thread::id thread : m_delegate.threads())
        {
            EXPECT_EQ(thread, m_delegate.threads().front());
            EXPECT_NE(thread, std::this_thread::get_id());
        }
        // The file lived in the session's folder only for the callback.
        EXPECT_EQ(fs::path(m_delegate.location()).parent_path(), fs::path(m_tmp));
        EXPECT_FALSE(fs::exists(m_delegate.location()));
        EXPECT_EQ(m_session->configuration().identifier, "com.kes.tamberl0");
        EXPECT_EQ(m_server.requestCount("/pack.ipk"), 1u);
    }

    TEST_F(NSURLSessionTest, FailuresCompleteWithTheirErrorCodeAndNoFinish)
    {
        m_server.addDroppedBody("/short.ipk", 100, "only some");
        m_server.addBody("/unannounced.ipk", "whole body", false);
        struct Case
        {
            std::string url;
            std::string last; // the completion event
        };
        const Case cases[] = {
            {m_server.url("/missing.ipk"), "error " + std::to_string(NSURLErrorBadServerResponse)},
            {m_server.url("/short.ipk"), "error " + std::to_string(NSURLErrorNetworkConnectionLost)},
            {"http://127.0.0.1:" + std::to_string(closedPort()) + "/x.ipk",
             "error " + std::to_string(NSURLErrorNotConnectedToInternet)},
            {"file://" + m_tmp + "/absent.ipk", "error " + std::to_string(NSURLErrorFileDoesNotExist)},
            {"ftp://127.0.0.1/x.ipk", "error " + std::to_string(NSURLErrorUnsupportedURL)},
            {m_server.url("/unannounced.ipk"), "done"},
        };
        for (const Case& test : cases)
        {
            const size_t before = m_delegate.events().size();
            const std::vector<std::string> events = download(test.url);
            ASSERT_GE(events.size(), before + 2) << test.url;
            EXPECT_EQ(events[events.size() - 2], test.last) << test.url;
            const bool isFinished = std::any_of(events.begin() + before, events.end(),
                                                [](const std::string& e) { return e.rfind("finish", 0) == 0; });
            EXPECT_EQ(isFinished, test.last == "done") << test.url;
        }
        // Nothing is left behind in the download folder.
        EXPECT_TRUE(fs::is_empty(m_tmp));
    }

    TEST_F(NSURLSessionTest, FileAddressesDownloadToo)
    {
        const std::string source = m_tmp + "/source.bin";
        std::ofstream(source, std::ios::binary) << "local bytes";
        const std::vector<std::string> events = download("file://" + source);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 3], "finish local bytes");
        EXPECT_EQ(events[events.size() - 2], "done");
    }

    TEST_F(NSURLSessionTest, InvalidatedSessionGivesNoTaskAndCancelsTheRunningOne)
    {
        m_server.addHeldBody("/held.ipk", std::string(4096, 'h'));
        NSURLSessionDownloadTask* task =
            m_session->downloadTaskWithRequest(NSURLRequest::requestWithURL(m_server.url("/held.ipk")));
        ASSERT_NE(task, nullptr);
        task->resume();
        ASSERT_TRUE(m_server.waitUntilHeld("/held.ipk", 20));
        m_session->invalidateAndCancel();
        EXPECT_FALSE(m_session->isValid());
        EXPECT_EQ(m_session->downloadTaskWithRequest(NSURLRequest::requestWithURL(m_server.url("/x"))), nullptr);
        ASSERT_TRUE(m_session->waitUntilIdle(20));
        m_server.release("/held.ipk");
        const std::vector<std::string> events = m_delegate.events();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2], "error " + std::to_string(NSURLErrorCancelled));
        EXPECT_EQ(task->state(), NSURLSessionDownloadTask::State::Completed);
    }

    TEST_F(NSURLSessionTest, DestroyingASessionMidTransferJoinsItsThreadsAndDropsTheFile)
    {
        m_server.addHeldBody("/held.ipk", std::string(4096, 'h'));
        NSURLSessionDownloadTask* task =
            m_session->downloadTaskWithRequest(NSURLRequest::requestWithURL(m_server.url("/held.ipk")));
        task->resume();
        ASSERT_TRUE(m_server.waitUntilHeld("/held.ipk", 20));
        NSURLSession::destroySession(m_session);
        m_session = nullptr;
        EXPECT_EQ(NSURLSession::liveSessionCount(), 0u);
        EXPECT_TRUE(fs::is_empty(m_tmp));
        m_server.release("/held.ipk");
    }
}
