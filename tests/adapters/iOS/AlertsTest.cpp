#include "adapters/iOS/AlertDelegate.h"
#include "adapters/iOS/AppRating.h"
#include "adapters/iOS/FatalAlert.h"
#include "adapters/iOS/SocialLinks.h"
#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/string/String8.h"
#include "core/thread/ThreadEvent.h"
#include "events/EventAppRatingCallbacks.h"
#include "events/EventManager.h"
#include "events/IEventListener.h"
#include "platform/ios/PlatformException.h"
#include "platform/sdk/Foundation/NSData.h"
#include "platform/sdk/RatingPrompt/RatingPrompt.h"
#include "platform/sdk/StoreKit/SKStoreReviewController.h"
#include "platform/sdk/UIKit/UIAlertView.h"
#include "platform/sdk/UIKit/UIApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using TYG::Sdk::NSData;
    using TYG::Sdk::UIAlertView;
    using TYG::Sdk::UIApplication;

    class PadCursorAdapter : public TYG::SystemAdapter
    {
    public:
        void showMessage(const TYG::String8&, const TYG::String8&) override {}
        void setPadCursorDisabled(bool disabled) override { m_calls.push_back(disabled); }
        std::vector<bool> m_calls;

    protected:
        uint32_t showMessageBox(const TYG::String8&, const TYG::String8&, uint32_t, uint32_t) override { return 0; }
    };

    class AlertsTest : public ::testing::Test
    {
    protected:
        void SetUp() override { resetStandIns(); }
        void TearDown() override { resetStandIns(); }

        static void resetStandIns()
        {
            UIAlertView::reset();
            UIApplication::reset();
            NSData::reset();
            TYG::Sdk::SKStoreReviewController::reset();
            TYG::Sdk::RatingPrompt::shared().reset();
        }

        // Waits (bounded) until the alert has that many threads blocked in it.
        static bool waitForBlocked(const TYG::FatalAlert& alert, uint32_t count)
        {
            for (int i = 0; i < 5000 && alert.getBlockedThreadCount() < count; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return alert.getBlockedThreadCount() == count;
        }
    };

    TEST_F(AlertsTest, FatalBoxOnTheMainThreadShowsItAndRaisesThePlatformException)
    {
        TYG::FatalAlert alert;
        bool stepContinued = false;
        EXPECT_THROW(
            {
                alert.raise("Version error", "Please update");
                stepContinued = true;
            },
            TYG::PlatformException);
        EXPECT_FALSE(stepContinued);
        const auto shown = UIAlertView::shownAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Version error");
        EXPECT_EQ(shown[0].message, "Please update");
        EXPECT_EQ(shown[0].cancelButton, "Ok");
        EXPECT_EQ(shown[0].delegate, nullptr);
        EXPECT_TRUE(alert.isAlertShown());
        EXPECT_FALSE(alert.isAlertPending());
    }

    TEST_F(AlertsTest, FatalBoxesOffTheMainThreadBlockUntilShownAtTheNextFrameLaterOneWins)
    {
        TYG::ThreadEvent frameEvent;
        TYG::createEvent(&frameEvent, "frame", true);
        TYG::FatalAlert alert(&frameEvent);
        bool firstReturned = false;

        std::thread first([&] {
            alert.raise("first", "one");
            firstReturned = true;
        });
        TYG::waitEvent(&frameEvent); // the worker wakes the waiting main thread
        ASSERT_TRUE(waitForBlocked(alert, 1));
        std::thread second([&] { alert.raise("second", "two"); });
        ASSERT_TRUE(waitForBlocked(alert, 2));
        EXPECT_TRUE(UIAlertView::shownAlerts().empty()) << "only the main thread shows it";

        alert.showPendingAlert(); // next frame
        alert.showPendingAlert(); // and the one after
        const auto shown = UIAlertView::shownAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "second");
        EXPECT_EQ(shown[0].message, "two");
        EXPECT_EQ(alert.getBlockedThreadCount(), 2u) << "showing the box does not let the raisers go on";
        EXPECT_FALSE(firstReturned);

        alert.releaseBlockedThreads(); // shut-down
        first.join();
        second.join();
        EXPECT_EQ(alert.getBlockedThreadCount(), 0u);
    }

    TEST_F(AlertsTest, MessageDisablesThePadCursorUntilOkIsTapped)
    {
        PadCursorAdapter adapter;
        TYG::AlertDelegate delegate;
        delegate.showMessage("Saved", "Your game was saved");
        const auto shown = UIAlertView::shownAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Saved");
        EXPECT_EQ(shown[0].cancelButton, "OK");
        EXPECT_EQ(adapter.m_calls, std::vector<bool>{true});

        UIAlertView::tapButton(1);
        EXPECT_EQ(adapter.m_calls, std::vector<bool>{true}) << "only button 0 re-enables";
        UIAlertView::tapButton(0);
        EXPECT_EQ(adapter.m_calls, (std::vector<bool>{true, false}));
    }

    TEST_F(AlertsTest, TwitterProfileOpensTheAppOrFallsBackToTheAddress)
    {
        struct Case
        {
            const char* address;
            bool appInstalled;
            const char* opened;
        };
        const Case cases[] = {
            {"https://twitter.com/somegame", true, "twitter://user?screen_name=somegame"},
            {"somegame", true, "twitter://user?screen_name=somegame"},
            {"https://twitter.com/https://twitter.com/x", true, "twitter://user?screen_name=x"},
            {"https://twitter.com/somegame", false, "https://twitter.com/somegame"},
        };
        for (const Case& c : cases)
        {
            UIApplication::reset();
            if (c.appInstalled)
                UIApplication::installApp("twitter://");
            TYG::SocialLinks::openTwitterProfile(c.address);
            EXPECT_EQ(UIApplication::openedURLs(), std::vector<std::string>{c.opened}) << c.address;
        }
    }

    TEST_F(AlertsTest, FacebookPageUsesTheGraphIdOrFallsBackToTheAddress)
    {
        const std::string page = "https://www.facebook.com/SomeGame";
        const std::string graph = "https://graph.facebook.com/SomeGame";
        struct Case
        {
            const char* response; // null: the request fails
            const char* opened;
        };
        const Case cases[] = {
            {R"({"name": "Some Game", "id": "1234"})", "fb://profile/1234"},
            {R"({"name": "Some Game", "nested": {"id": "9"}})", "https://www.facebook.com/SomeGame"},
            {R"({"id": ""})", "https://www.facebook.com/SomeGame"},
            {R"({"id": 1234})", "https://www.facebook.com/SomeGame"},
            {R"(<html>not json</html>)", "https://www.facebook.com/SomeGame"},
            {nullptr, "https://www.facebook.com/SomeGame"},
        };
        for (const Case& c : cases)
        {
            UIApplication::reset();
            NSData::reset();
            UIApplication::installApp("fb://");
            if (c.response != nullptr)
                NSData::setResponse(graph, c.response);
            TYG::SocialLinks::openFacebookPage(page.c_str());
            EXPECT_EQ(NSData::requestedURLs(), std::vector<std::string>{graph});
            EXPECT_EQ(UIApplication::openedURLs(), std::vector<std::string>{c.opened})
                << (c.response ? c.response : "(no response)");
        }
    }

    TEST_F(AlertsTest, WithoutTheFacebookAppNothingAsksTheGraphService)
    {
        TYG::SocialLinks::openFacebookPage("https://www.facebook.com/SomeGame");
        EXPECT_TRUE(NSData::requestedURLs().empty());
        EXPECT_EQ(UIApplication::openedURLs(), std::vector<std::string>{"https://www.facebook.com/SomeGame"});
        EXPECT_FALSE(TYG::SocialLinks::openFacebookApp());

        UIApplication::installApp("fb://");
        EXPECT_TRUE(TYG::SocialLinks::openFacebookApp());
        EXPECT_EQ(UIApplication::openedURLs().back(), "fb://");
    }

    class RatingListener : public TYG::IEventListener
    {
    public:
        void onEvent(TYG::Event* event) override
        {
            auto* rating = static_cast<TYG::EventAppRatingCallbacks*>(event);
            m_events.push_back(rating->getEvent());
            m_senderValid.push_back(rating->getSender().isValid());
        }
        std::vector<int> m_events;
        std::vector<bool> m_senderValid;
    };

    TEST_F(AlertsTest, RatingOutcomesBroadcastOneEventEach)
    {
        TYG::Singletons record;
        TYG::EventManager events;
        record.setEventManager(&events);
        RatingListener listener;
        events.registerEvent(TYG::EventAppRatingCallbacks::GetClassCRCStatic(), &listener);

        TYG::AppRating::onRatingPromptShown(nullptr);
        TYG::AppRating::onRatingAccepted(nullptr);
        TYG::AppRating::onRatingDeclined(nullptr);
        TYG::AppRating::onRatingRemindLater(nullptr);
        record.setEventManager(nullptr);

        EXPECT_EQ(listener.m_events, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(listener.m_senderValid, std::vector<bool>(4, false));
    }

    TEST_F(AlertsTest, RatingRequestsGoToTheStoreWhenOfferedElseToThePrompt)
    {
        auto& prompt = TYG::Sdk::RatingPrompt::shared();
        TYG::requestAppRating();
        EXPECT_EQ(TYG::Sdk::SKStoreReviewController::requestCount(), 1u);
        EXPECT_EQ(prompt.significantEvents(), 0u);

        TYG::Sdk::SKStoreReviewController::setAvailable(false);
        TYG::requestAppRating();
        EXPECT_EQ(TYG::Sdk::SKStoreReviewController::requestCount(), 1u);
        EXPECT_EQ(prompt.significantEvents(), 1u);
        EXPECT_EQ(prompt.immediateEvents(), 1u);

        EXPECT_FALSE(TYG::shouldPromptForAppRating());
        prompt.setCriteriaMet(true);
        EXPECT_TRUE(TYG::shouldPromptForAppRating());
        TYG::stopAppRatingPrompt();
        EXPECT_TRUE(prompt.isStopped());
        EXPECT_FALSE(TYG::shouldPromptForAppRating());
    }
}
