#include "AppTestEnv.h"

#include "platform/ios/EAGLView.h"
#include "platform/ios/ViewController.h"
#include "platform/sdk/UIKit/UIWindow.h"
#include "sound/AudioInterrupt.h"

namespace
{
    using namespace TYG;
    using TYG::Test::AppTest;

    class AppDelegateTest : public AppTest
    {
    };

    TEST_F(AppDelegateTest, LaunchBootsThroughTheViewAndHandsTheControllerOver)
    {
        AppDelegate& delegate = launch();
        ASSERT_NE(getRunningFramework(), nullptr);
        EXPECT_TRUE(isEngineReady());
        EXPECT_EQ(delegate.getWindow()->rootViewController(), delegate.getViewController());
        EXPECT_TRUE(delegate.getWindow()->isKeyAndVisible());
        EXPECT_TRUE(delegate.getGlView()->isAnimating());
        EXPECT_EQ(getMovieParentView(), delegate.getGlView());
        auto* system = dynamic_cast<SystemAdapter_iOS*>(SystemAdapter::getptr());
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getViewController(), delegate.getViewController());
        EXPECT_EQ(system->getLaunchNotificationKind(), 0u);
        EXPECT_NE(getAudioInterrupt(), nullptr);
        EXPECT_EQ(Sdk::RatingPrompt::shared().bundleIdentifier(), Sdk::mainBundleIdentifier());
        const std::vector<std::string> registration = Sdk::UINotificationRegistration::calls();
        ASSERT_EQ(registration.size(), 2u);
        EXPECT_EQ(registration[0], "registerUserNotificationSettings 4");
        EXPECT_EQ(zapk::callCount("Notification_OnLaunchOptions"), 1u);
        EXPECT_EQ(zapk::callCount("Facebook_DidFinishLaunchingWithOptions"), 1u);
        // The view is non-opaque and takes several fingers.
        EXPECT_FALSE(delegate.getGlView()->isOpaque());
        EXPECT_TRUE(delegate.getGlView()->isMultipleTouchEnabled());
    }

    TEST_F(AppDelegateTest, LaunchNotificationKindLocalWinsOverRemote)
    {
        struct Case
        {
            bool remote, local;
            uint32_t kind;
        };
        const Case cases[] = {{true, false, 1}, {false, true, 2}, {true, true, 2}};
        for (const Case& c : cases)
        {
            Sdk::LaunchOptions options;
            options.hasRemoteNotification = c.remote;
            options.hasLocalNotification = c.local;
            launch(options);
            ASSERT_NE(SystemAdapter::getptr(), nullptr);
            EXPECT_EQ(SystemAdapter::getptr()->getLaunchNotificationKind(), c.kind) << c.remote << c.local;
            m_delegate->applicationWillTerminate();
            m_delegate.reset();
            resetGLSurface();
            resetLifeCycle();
            AdapterRegistry::destroy();
        }
    }

    TEST_F(AppDelegateTest, OlderSystemRegistersForRemoteNotificationTypes)
    {
        Sdk::UINotificationRegistration::setRespondsToIsRegisteredForRemoteNotifications(false);
        launch();
        const std::vector<std::string> registration = Sdk::UINotificationRegistration::calls();
        ASSERT_EQ(registration.size(), 1u);
        EXPECT_EQ(registration[0], "registerForRemoteNotificationTypes 4");
    }

    TEST_F(AppDelegateTest, BecomingActiveBeforeTheBootOnlySetsTheFlagAndStartsTheLink)
    {
        AppDelegate& delegate = makeDelegate();
        createAudioInterrupt();
        delegate.applicationDidBecomeActive();
        EXPECT_TRUE(isAppActive());
        EXPECT_TRUE(delegate.getGlView()->isAnimating());
        EXPECT_EQ(getAudioInterrupt()->getResumeCount(), 0u);
        EXPECT_EQ(zapk::callCount("zapk_Resume"), 0u);
        EXPECT_EQ(getRunningFramework(), nullptr);

        // Background before the boot: the flag and the sound engine only.
        delegate.applicationDidEnterBackground();
        EXPECT_FALSE(isAppActive());
        EXPECT_EQ(Sdk::AK::SoundEngine::iOS::suspendCount(), 1u);
        EXPECT_EQ(zapk::callCount("zapk_Pause"), 0u);
    }

    TEST_F(AppDelegateTest, LifeCycleCallbacksReachTheEngineInOrder)
    {
        AppDelegate& delegate = launch();
        delegate.applicationDidBecomeActive();
        EXPECT_TRUE(isAppActive());
        EXPECT_EQ(getAudioInterrupt()->getResumeCount(), 1u);
        EXPECT_EQ(zapk::callCount("zapk_Resume"), 1u);

        delegate.applicationWillResignActive();
        EXPECT_FALSE(isAppActive());
        EXPECT_FALSE(delegate.getGlView()->isAnimating());
        delegate.applicationDidEnterBackground();
        EXPECT_EQ(zapk::callCount("zapk_Pause"), 1u);
        EXPECT_TRUE(Sdk::AK::SoundEngine::iOS::isSuspended());

        testing::internal::CaptureStderr();
        Sdk::AK::SoundEngine::iOS::setResult(Sdk::AK::AK_Cancelled);
        delegate.applicationWillEnterForeground();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("WakeupFromSuspend == AK_Cancelled"), std::string::npos);
        EXPECT_TRUE(delegate.getGlView()->isAnimating());
        EXPECT_FALSE(isAppActive());

        testing::internal::CaptureStderr();
        delegate.applicationWillTerminate();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("[ZAPK_Adapter] call to zapk_Uninit()"), std::string::npos);
        EXPECT_TRUE(isAppTerminating());
        EXPECT_FALSE(isAppActive());
        EXPECT_EQ(zapk::callCount("zapk_Uninit"), 1u);
        EXPECT_EQ(getRunningFramework(), nullptr);
        m_delegate.reset();
    }

    TEST_F(AppDelegateTest, OpenURLAnswersYesOnlyWhenTheSdkAcceptsIt)
    {
        AppDelegate& delegate = makeDelegate();
        EXPECT_FALSE(delegate.openURL("tyg://x", "com.other", ""));
        zapk::setOpenURLAnswer(2);
        EXPECT_FALSE(delegate.openURL("tyg://x", "com.other", ""));
        zapk::setOpenURLAnswer(1);
        EXPECT_TRUE(delegate.openURL("tyg://x", "com.other", ""));
        EXPECT_EQ(zapk::callCount("zapk_HandleOpenURL"), 3u);
    }

    TEST_F(AppDelegateTest, AudioInterruptionAlertKeepsTheNewestAndIgnoresAStrayEnd)
    {
        showAudioInterruptionAlert(false);
        EXPECT_EQ(getAudioInterruptionAlertDismissals(), 0u);
        EXPECT_TRUE(Sdk::UIAlertView::shownAlerts().empty());

        createAudioInterrupt();
        showAudioInterruptionAlert(true);
        showAudioInterruptionAlert(true);
        const std::vector<Sdk::UIAlertView::Shown> shown = Sdk::UIAlertView::shownAlerts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].delegate, getAudioInterrupt());
        // No localisation without an engine: the placeholder names the id.
        EXPECT_EQ(shown[1].title, "[2428]");
        EXPECT_EQ(shown[1].cancelButton, "[2430]");
        EXPECT_TRUE(getAudioInterrupt()->isInterrupted());

        showAudioInterruptionAlert(false);
        EXPECT_EQ(getAudioInterruptionAlertDismissals(), 1u);
        EXPECT_EQ(getAudioInterrupt()->getResumeCount(), 1u);
        EXPECT_FALSE(getAudioInterrupt()->isInterrupted());
        showAudioInterruptionAlert(false);
        EXPECT_EQ(getAudioInterruptionAlertDismissals(), 1u);
        EXPECT_EQ(getAudioInterrupt()->getResumeCount(), 1u);

        // The alert's button resumes too.
        showAudioInterruptionAlert(true);
        EXPECT_TRUE(Sdk::UIAlertView::tapButton(0));
        EXPECT_EQ(getAudioInterrupt()->getResumeCount(), 2u);
    }

    TEST_F(AppDelegateTest, RemoteControlLogsOnlyRemoteControlEvents)
    {
        AppDelegate& delegate = makeDelegate();
        struct Case
        {
            int64_t type, subtype;
            const char* log; // null: nothing
        };
        const Case cases[] = {{2, 103, "Received: UIEventSubtypeRemoteControlTogglePlayPause"},
                              {2, 104, "Received: UIEventSubtypeRemoteControlNextTrack"},
                              {2, 105, "Received: UIEventSubtypeRemoteControlPreviousTrack"},
                              {2, 100, "Received: Some remove control events"},
                              {1, 103, nullptr},
                              {0, 104, nullptr}};
        for (const Case& c : cases)
        {
            testing::internal::CaptureStderr();
            delegate.remoteControlReceivedWithEvent(c.type, c.subtype);
            const std::string log = testing::internal::GetCapturedStderr();
            if (c.log == nullptr)
                EXPECT_TRUE(log.empty()) << c.type << " " << log;
            else
                EXPECT_NE(log.find(c.log), std::string::npos) << c.subtype << " " << log;
        }
    }

    TEST_F(AppDelegateTest, BackgroundSessionHandlerIsTakenOnceAndReplaced)
    {
        AppDelegate& delegate = makeDelegate();
        EXPECT_EQ(AppDelegate::sharedDelegate(), &delegate);
        int first = 0, second = 0;
        delegate.handleEventsForBackgroundURLSession("com.kes.tamberl0", [&first] { ++first; });
        delegate.handleEventsForBackgroundURLSession("com.kes.tamberl0", [&second] { ++second; });
        std::function<void()> handler = delegate.takeBackgroundSessionCompletionHandler();
        ASSERT_TRUE(handler);
        handler();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(delegate.takeBackgroundSessionCompletionHandler());
        EXPECT_FALSE(delegate.getBackgroundSessionCompletionHandler());
    }

    TEST_F(AppDelegateTest, NotificationCallbacksReachTheSdk)
    {
        AppDelegate& delegate = makeDelegate();
        int completions = 0;
        delegate.didRegisterForRemoteNotificationsWithDeviceToken("abcd");
        delegate.didFailToRegisterForRemoteNotificationsWithError("offline");
        delegate.didRegisterUserNotificationSettings();
        delegate.handleActionWithIdentifierForRemoteNotification("open", "{}", [&completions] { ++completions; });
        delegate.handleActionWithIdentifierForLocalNotification("open", "local", [&completions] { ++completions; });
        EXPECT_EQ(completions, 2);
        const std::vector<std::string> expected = {"Notification_OnRegisterSuccess abcd",
                                                   "AppleNotification_OnRegisterSuccess abcd",
                                                   "Notification_OnRegisterFailure offline",
                                                   "Notification_RegisterForPush",
                                                   "Notification_OnRemoteAction {}",
                                                   "Notification_OnLocalAction local"};
        EXPECT_EQ(zapk::recordedCalls(), expected);

        Sdk::UILocalNotification::setApplicationIconBadgeNumber(3);
        delegate.backgroundSessionNotification("Downloaded", "Play");
        const std::vector<Sdk::UILocalNotification> presented = Sdk::UILocalNotification::presented();
        ASSERT_EQ(presented.size(), 1u);
        EXPECT_EQ(presented[0].alertBody, "Downloaded");
        EXPECT_EQ(presented[0].alertAction, "Play");
        EXPECT_EQ(presented[0].soundName, Sdk::UILocalNotification::kDefaultSoundName);
        EXPECT_EQ(presented[0].applicationIconBadgeNumber, 4);
    }

    TEST_F(AppDelegateTest, MovieViewSwitchesTransparencyBothWays)
    {
        AppDelegate& delegate = launch();
        delegate.startMovieView();
        EXPECT_FALSE(delegate.getGlView()->isOpaque());
        EXPECT_EQ(delegate.getGlView()->getBackgroundColor()[3], 0.0f);
        delegate.stopMovieView();
        EXPECT_TRUE(delegate.getGlView()->isOpaque());
        EXPECT_EQ(delegate.getGlView()->getBackgroundColor()[3], 1.0f);
        EXPECT_EQ(delegate.getWindow()->rootViewController(), delegate.getViewController());
    }
}

#include "events/EventAppRatingCallbacks.h"
#include "events/EventManager.h"
#include "events/IEventListener.h"
#include "platform/sdk/Social/SLComposeViewController.h"

namespace
{
    using namespace TYG;
    using TYG::Test::AppTest;

    class RatingEvents : public IEventListener
    {
    public:
        void onEvent(Event* event) override { values.push_back(static_cast<EventAppRatingCallbacks*>(event)->getEvent()); }
        std::vector<int> values;
    };

    TEST_F(AppTest, EngineReachesTheShareSheetAndHearsTheRatingPrompt)
    {
        AppDelegate& delegate = launch();
        SystemAdapter* system = SystemAdapter::getptr();
        ASSERT_NE(system, nullptr);

        // The engine's share requests reach the view controller's sheet.
        EXPECT_EQ(system->isTwitterAvailable(), delegate.getViewController()->isTwitterAvailable());
        system->shareOnTwitter("Look", "", "");
        EXPECT_EQ(system->getTwitterState(), 0u);
        ASSERT_TRUE(Sdk::SLComposeViewController::finish(1));
        EXPECT_EQ(system->getTwitterState(), 1u);

        // The prompt's outcomes come back as engine events, one each.
        RatingEvents listener;
        EventManager* events = Singletons::get()->getEventManager();
        events->registerEvent(EventAppRatingCallbacks::GetClassCRCStatic(), &listener);
        using Outcome = Sdk::RatingPrompt::Outcome;
        for (Outcome outcome : {Outcome::Shown, Outcome::Rated, Outcome::Declined, Outcome::RemindLater})
            Sdk::RatingPrompt::shared().simulateOutcome(outcome);
        events->unregisterEvent(EventAppRatingCallbacks::GetClassCRCStatic(), &listener);
        EXPECT_EQ(listener.values, (std::vector<int>{0, 1, 2, 3}));
    }
}
