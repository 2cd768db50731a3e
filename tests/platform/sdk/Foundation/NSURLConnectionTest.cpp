#include "platform/sdk/Foundation/NSURLConnection.h"

#include "LocalHttpServer.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using namespace TYG::Sdk;

    // Records every callback; all must come on the thread that drains the main queue.
    class RecordingDelegate : public NSURLConnectionDelegate
    {
    public:
        void didReceiveResponse(NSURLConnection&, const NSURLResponse& response) override
        {
            note("response " + std::to_string(response.expectedContentLength));
        }
        void didReceiveData(NSURLConnection&, const uint8_t* bytes, size_t length) override
        {
            m_body.append(reinterpret_cast<const char*>(bytes), length);
            note("data");
        }
        void didFailWithError(NSURLConnection&, const NSError& error) override
        {
            note("fail " + std::to_string(error.code));
            m_isEnded = true;
        }
        void connectionDidFinishLoading(NSURLConnection&) override
        {
            note("finish");
            m_isEnded = true;
        }

        void note(const std::string& event)
        {
            EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
            m_events.push_back(event);
        }

        std::thread::id m_mainThread = std::this_thread::get_id();
        std::vector<std::string> m_events;
        std::string m_body;
        bool m_isEnded = false;
    };

    // Drains the main queue until the delegate heard the end; bounded.
    bool drainUntilEnded(RecordingDelegate& delegate)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!delegate.m_isEnded && std::chrono::steady_clock::now() < deadline)
        {
            if (DispatchQueue::drainMain() == 0)
                std::this_thread::yield();
        }
        return delegate.m_isEnded;
    }

    class NSURLConnectionTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            DispatchQueue::reset();
            ASSERT_TRUE(m_server.start());
        }
        void TearDown() override
        {
            m_server.stop();
            DispatchQueue::reset();
            EXPECT_EQ(NSURLConnection::liveWorkerCount(), 0u);
        }

        TYG::Test::LocalHttpServer m_server;
        RecordingDelegate m_delegate;
    };

    TEST_F(NSURLConnectionTest, CallbacksArriveOnlyThroughTheMainQueueInOrder)
    {
        const std::string body(100000, 'b');
        m_server.addBody("/dlc_manifest.json", body);
        auto connection = NSURLConnection::connectionWithRequest(
            NSURLRequest::requestWithURL(m_server.url("/dlc_manifest.json"), 0, 240), &m_delegate);
        ASSERT_NE(connection, nullptr);
        EXPECT_TRUE(m_delegate.m_events.empty()); // nothing before the main queue drains
        ASSERT_TRUE(drainUntilEnded(m_delegate));
        ASSERT_GE(m_delegate.m_events.size(), 3u);
        EXPECT_EQ(m_delegate.m_events.front(), "response 100000");
        EXPECT_EQ(m_delegate.m_events.back(), "finish");
        EXPECT_EQ(m_delegate.m_body, body);
    }

    TEST_F(NSURLConnectionTest, FailuresReachTheDelegateWithTheirCode)
    {
        m_server.addDroppedBody("/short", 50, "abc");
        const struct
        {
            const char* path;
            int64_t code;
        } cases[] = {{"/absent", NSURLErrorBadServerResponse}, {"/short", NSURLErrorNetworkConnectionLost}};
        for (const auto& test : cases)
        {
            RecordingDelegate delegate;
            auto connection = NSURLConnection::connectionWithRequest(NSURLRequest::requestWithURL(m_server.url(test.path)),
                                                                     &delegate);
            ASSERT_TRUE(drainUntilEnded(delegate)) << test.path;
            EXPECT_EQ(delegate.m_events.back(), "fail " + std::to_string(test.code)) << test.path;
        }
        EXPECT_EQ(NSURLConnection::connectionWithRequest(NSURLRequest::requestWithURL(""), &m_delegate), nullptr);
    }

    TEST_F(NSURLConnectionTest, CancelMidTransferSilencesTheDelegateAndEndsTheWorker)
    {
        m_server.addHeldBody("/held", std::string(2048, 'h'));
        auto connection = NSURLConnection::connectionWithRequest(NSURLRequest::requestWithURL(m_server.url("/held")),
                                                                 &m_delegate);
        ASSERT_TRUE(m_server.waitUntilHeld("/held", 20));
        connection->cancel();
        connection.reset(); // joins the worker without waiting for the server
        EXPECT_EQ(NSURLConnection::liveWorkerCount(), 0u);
        DispatchQueue::drainMain();
        EXPECT_TRUE(m_delegate.m_events.empty());
        m_server.release("/held");
    }
}
