#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/QuartzCore/CADisplayLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    using TYG::Sdk::CADisplayLink;
    using TYG::Sdk::Clock;
    using TYG::Sdk::DispatchQueue;
    using TYG::Sdk::NSRunLoop;

    class RunLoopTest : public ::testing::Test
    {
    protected:
        void SetUp() override { resetAll(); }
        void TearDown() override { resetAll(); }
        static void resetAll()
        {
            NSRunLoop::mainRunLoop().reset();
            DispatchQueue::reset();
            Clock::reset();
        }
        static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
    };

    TEST_F(RunLoopTest, ALinkFiresEveryIntervalthRefreshSinceItWasAdded)
    {
        struct Case
        {
            int64_t interval;
            std::vector<uint64_t> firedAt; // refresh counts, 2 refreshes ran before the link came
        };
        const Case cases[] = {{1, {3, 4, 5, 6, 7, 8}}, {2, {4, 6, 8}}, {3, {5, 8}}, {0, {3, 4, 5, 6, 7, 8}}};
        for (const Case& c : cases)
        {
            loop().reset();
            loop().runRefresh();
            loop().runRefresh();
            std::vector<uint64_t> fired;
            std::unique_ptr<CADisplayLink> link(
                CADisplayLink::displayLinkWithTarget([&] { fired.push_back(loop().getRefreshCount()); }));
            link->setFrameInterval(c.interval);
            link->addToRunLoop(loop());
            for (int i = 0; i < 6; ++i)
                loop().runRefresh();
            EXPECT_EQ(fired, c.firedAt) << "interval " << c.interval;
        }
    }

    TEST_F(RunLoopTest, ARefreshRunsTheMainQueueFirstAndStepsTheVirtualClock)
    {
        Clock::setMonotonicSeconds(100.0);
        std::vector<std::string> order;
        std::unique_ptr<CADisplayLink> link(CADisplayLink::displayLinkWithTarget([&] { order.push_back("link"); }));
        link->addToRunLoop(loop());
        DispatchQueue::asyncMain([&] { order.push_back("queued"); });
        loop().runRefresh();
        EXPECT_EQ(order, (std::vector<std::string>{"queued", "link"}));
        EXPECT_DOUBLE_EQ(link->getTimestamp(), 100.0 + NSRunLoop::kRefreshSeconds);
        for (int i = 0; i < 59; ++i)
            loop().runRefresh();
        EXPECT_NEAR(Clock::monotonicSeconds(), 101.0, 1e-9) << "60 refreshes are one second";
    }

    TEST_F(RunLoopTest, InvalidatedOrDeletedLinksNeverFireAgain)
    {
        int firstCalls = 0;
        int secondCalls = 0;
        CADisplayLink* first = CADisplayLink::displayLinkWithTarget([&] { ++firstCalls; });
        // The second deletes itself from its own call, as a view stopping its animation does.
        CADisplayLink* second = nullptr;
        second = CADisplayLink::displayLinkWithTarget([&] {
            ++secondCalls;
            delete second;
            second = nullptr;
        });
        first->addToRunLoop(loop());
        second->addToRunLoop(loop());
        EXPECT_EQ(loop().getDisplayLinkCount(), 2u);
        loop().runRefresh();
        EXPECT_EQ(loop().getDisplayLinkCount(), 1u);
        first->invalidate();
        EXPECT_FALSE(first->isValid());
        first->addToRunLoop(loop()); // an invalid link cannot come back
        loop().runRefresh();
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 1);
        EXPECT_EQ(loop().getDisplayLinkCount(), 0u);
        delete first;
    }

    TEST_F(RunLoopTest, RunEndsAfterTheRefreshInWhichStopWasAsked)
    {
        std::vector<uint64_t> seen;
        loop().run(10, [&](uint64_t refresh) {
            seen.push_back(refresh);
            if (refresh == 3)
                loop().stop();
        });
        EXPECT_EQ(seen, (std::vector<uint64_t>{0, 1, 2, 3}));
        EXPECT_EQ(loop().getRefreshCount(), 4u) << "the refresh that asked still runs";
        EXPECT_TRUE(loop().isStopped());
        loop().run(5, nullptr);
        EXPECT_EQ(loop().getRefreshCount(), 4u) << "a stopped loop stays stopped";
        loop().reset();
        loop().run(5, nullptr);
        EXPECT_EQ(loop().getRefreshCount(), 5u);
    }
}
