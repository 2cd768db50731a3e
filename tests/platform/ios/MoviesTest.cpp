#include "AppTestEnv.h"

#include "platform/ios/EAGLView.h"
#include "platform/ios/ViewController.h"
#include "events/EventDisablePadCursor.h"
#include "events/EventManager.h"
#include "events/IEventListener.h"
#include "platform/sdk/MediaPlayer/MPMoviePlayerController.h"

namespace
{
    using namespace TYG;
    using TYG::Test::AppTest;

    struct PadCursorListener : IEventListener
    {
        void onEvent(Event* event) override
        {
            if (auto* cursor = event->DynamicCast<EventDisablePadCursor>(EventDisablePadCursor::GetClassCRCStatic()))
                enabledBroadcasts += cursor->getIsDisabled() ? 0 : 1;
        }
        int enabledBroadcasts = 0;
    };

    class MoviesTest : public AppTest
    {
    protected:
        static void refresh(uint32_t count)
        {
            for (uint32_t i = 0; i < count; ++i)
                Sdk::NSRunLoop::mainRunLoop().runRefresh();
        }
    };

    TEST_F(MoviesTest, AMovieFillsTheScreenPlaysItsTimeAndHandsTheWindowBack)
    {
        addMovie("intro");
        AppDelegate& delegate = launch();
        Sdk::MPMoviePlayerController::setDurationRefreshes(10);
        playMovie("intro");
        ASSERT_TRUE(isMoviePlaying());
        Sdk::MPMoviePlayerController* player = getMoviePlayer();
        EXPECT_EQ(player->repeatMode(), 0);
        EXPECT_EQ(player->scalingMode(), 2);
        EXPECT_EQ(player->controlStyle(), 0);
        EXPECT_EQ(player->view()->getSuperview(), delegate.getGlView());
        const Sdk::CGRect frame = player->view()->getFrame();
        EXPECT_EQ(frame.size.width, 667);
        EXPECT_EQ(frame.size.height, 375);
        EXPECT_EQ(frame.origin.x + frame.size.width / 2, 333); // integer centre
        EXPECT_EQ(frame.origin.y + frame.size.height / 2, 187);
        EXPECT_FALSE(delegate.getGlView()->isOpaque());

        // Another request while one plays does nothing, whatever its name.
        addMovie("other");
        playMovie("other");
        EXPECT_EQ(getMoviePlayer(), player);

        refresh(12);
        EXPECT_FALSE(isMoviePlaying());
        EXPECT_TRUE(delegate.getGlView()->isOpaque());
        EXPECT_TRUE(delegate.getGlView()->getSubviews().empty());
        Sdk::MPMoviePlayerController::setDurationRefreshes(60);
    }

    TEST_F(MoviesTest, MissingMovieAndStopLeaveNoPlayer)
    {
        launch();
        playMovie("absent");
        EXPECT_FALSE(isMoviePlaying());
        playMovie("../escape");
        EXPECT_FALSE(isMoviePlaying());

        addMovie("intro");
        playMovie("intro");
        ASSERT_TRUE(isMoviePlaying());
        stopMovie();
        EXPECT_FALSE(isMoviePlaying());
        refresh(70); // no finish notification reaches a released player
        EXPECT_FALSE(isMoviePlaying());
    }

    TEST_F(MoviesTest, TeaserOnAThreeByTwoScreenGetsTheSmallBox)
    {
        Sdk::setMachineName("iPhone3,1");
        Sdk::UIScreen::setBounds(480, 320);
        Sdk::UIScreen::setScale(2);
        addMovie("comingnext_chapter2");
        launch();
        ASSERT_EQ(getScreenPixelLong(), 960u);
        ASSERT_EQ(getScreenPixelShort(), 640u);
        Sdk::MPMoviePlayerController::setDurationRefreshes(5);
        playMovie("comingnext_chapter2");
        ASSERT_TRUE(isMoviePlaying());
        Sdk::MPMoviePlayerController* player = getMoviePlayer();
        const Sdk::CGRect frame = player->view()->getFrame();
        EXPECT_NEAR(frame.size.width, 227.58, 0.01);
        EXPECT_NEAR(frame.size.height, 128.0, 1e-9);
        EXPECT_NEAR(frame.origin.x + frame.size.width / 2, 240.0, 1e-9);
        EXPECT_NEAR(frame.origin.y + frame.size.height / 2, 144.0, 1e-9);
        EXPECT_EQ(player->repeatMode(), 1);
        EXPECT_EQ(player->controlStyle(), 0);

        // It loops until stopped.
        refresh(12);
        EXPECT_TRUE(isMoviePlaying());
        EXPECT_GE(player->loopsDone(), 2u);
        stopMovie();
        Sdk::MPMoviePlayerController::setDurationRefreshes(60);
    }

    TEST_F(MoviesTest, RequestsBeforeTheBootPlayOnlyTheLastOnceBooted)
    {
        addMovie("first");
        addMovie("second");
        AppDelegate& delegate = makeDelegate();
        playMovie("first");
        playMovie("second");
        EXPECT_FALSE(isMoviePlaying());
        ASSERT_NE(getPendingMovieName(), nullptr);
        EXPECT_STREQ(getPendingMovieName(), "second");

        installTracingAdapters();
        delegate.didFinishLaunchingWithOptions({});
        ASSERT_TRUE(isMoviePlaying());
        EXPECT_NE(getMoviePlayer()->contentPath().find("video/second.mp4"), std::string::npos);
        EXPECT_EQ(getPendingMovieName(), nullptr);
        stopMovie();
    }

    TEST_F(MoviesTest, PausedMovieWithDataLeftGoesOn)
    {
        addMovie("intro");
        launch();
        playMovie("intro");
        ASSERT_TRUE(isMoviePlaying());
        getMoviePlayer()->pause();
        EXPECT_EQ(getMoviePlayer()->playbackState(), Sdk::MPMoviePlayerController::kPlaying);
        stopMovie();
    }

    TEST_F(MoviesTest, ShareSheetResultsSetTheStateAndThePadCursor)
    {
        AppDelegate& delegate = launch();
        ViewController* controller = delegate.getViewController();
        EXPECT_TRUE(controller->isTwitterAvailable());
        Sdk::SLComposeViewController::setAvailable(Sdk::kSLServiceTypeTwitter, false);
        EXPECT_FALSE(controller->isTwitterAvailable());

        struct Case
        {
            int64_t result;
            int64_t state;
            bool cursorEnabled; // the pad cursor was turned back on
        };
        const Case cases[] = {{1, 1, true}, {0, 3, true}, {7, 2, false}};
        PadCursorListener listener;
        EventManager* events = Singletons::get()->getEventManager();
        events->registerEvent(EventDisablePadCursor::GetClassCRCStatic(), &listener);
        for (const Case& c : cases)
        {
            listener.enabledBroadcasts = 0;
            controller->displayTwitter("Look", c.result == 1 ? "https://example.invalid/a" : "", "icon");
            EXPECT_EQ(controller->getTwitterState(), 0);
            ASSERT_TRUE(Sdk::SLComposeViewController::finish(c.result));
            EXPECT_EQ(controller->getTwitterState(), c.state) << c.result;
            EXPECT_EQ(listener.enabledBroadcasts, c.cursorEnabled ? 1 : 0) << c.result;
        }
        events->unregisterEvent(EventDisablePadCursor::GetClassCRCStatic(), &listener);
        const auto presented = Sdk::SLComposeViewController::presented();
        ASSERT_EQ(presented.size(), 3u);
        EXPECT_EQ(presented[0].text, "Look");
        EXPECT_EQ(presented[0].urls.size(), 1u);
        EXPECT_TRUE(presented[1].urls.empty());
        EXPECT_EQ(presented[1].images.size(), 1u);
    }

    TEST_F(MoviesTest, ControllerOrientationBackgroundAndAudioSession)
    {
        AppDelegate& delegate = launch();
        ViewController* controller = delegate.getViewController();
        struct Case
        {
            int64_t interface;
            uint32_t orientation;
        };
        const Case cases[] = {{1, 0}, {2, 1}, {3, 3}, {4, 2}};
        for (const Case& c : cases)
        {
            controller->setInterfaceOrientation(c.interface);
            controller->setOrientation();
            EXPECT_EQ(SystemAdapter::getptr()->getDeviceInfo().getOrientation(), c.orientation) << c.interface;
        }
        controller->setInterfaceOrientation(9);
        controller->setOrientation();
        EXPECT_EQ(SystemAdapter::getptr()->getDeviceInfo().getOrientation(), 2u);

        Sdk::NSNotificationCenter::defaultCenter().postNotificationName(Sdk::kUIApplicationWillResignActiveNotification, nullptr);
        EXPECT_TRUE(controller->isInBackground());
        Sdk::setAudioSessionError(-50);
        testing::internal::CaptureStdout();
        Sdk::NSNotificationCenter::defaultCenter().postNotificationName(Sdk::kUIApplicationWillEnterForegroundNotification,
                                                                        nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "AudioSessionSetActive (true) failed\n");
        EXPECT_FALSE(controller->isInBackground());
        EXPECT_TRUE(controller->isDisplayed());
    }
}
