#pragma once

#include "platform/sdk/RatingPrompt/RatingPrompt.h"
#include "platform/sdk/UIKit/UIApplicationMain.h"

#include <functional>
#include <mutex>
#include <string>

namespace TYG
{
    namespace Sdk
    {
        class UIWindow;
    }
    class EAGLView;
    class ViewController;

    /// The application's delegate: turns UIKit's application callbacks into engine calls.
    /// Main thread, except the background-session completion handler (any thread, locked).
    class AppDelegate : public Sdk::UIApplicationDelegate, public Sdk::RatingPromptDelegate
    {
    public:
        AppDelegate();
        ~AppDelegate() override;
        AppDelegate(const AppDelegate&) = delete;
        AppDelegate& operator=(const AppDelegate&) = delete;

        /// Makes "AppDelegate" known to UIApplicationMain.
        static void registerClass();
        /// The shared application's delegate when it is an AppDelegate; null otherwise.
        static AppDelegate* sharedDelegate();

        // The main interface: window, GL view and its view controller.
        bool loadMainInterface() override;
        Sdk::UIWindow* getWindow() const { return m_window; }
        EAGLView* getGlView() const { return m_glView; }
        ViewController* getViewController() const { return m_viewController; }

        bool didFinishLaunchingWithOptions(const Sdk::LaunchOptions& options) override;
        bool openURL(const std::string& url, const std::string& sourceApplication,
                     const std::string& annotation) override;
        void applicationWillResignActive() override;
        void applicationDidEnterBackground() override;
        void applicationWillEnterForeground() override;
        void applicationDidBecomeActive() override;
        void applicationWillTerminate() override;
        void deliverTouches(Sdk::UITouchPhase phase, const Sdk::UITouchSet& touches) override;
        bool hasBootedEngine() const override;
        uint64_t getFramesDrawn() const override;
        void requestScreenshot() override;
        std::string saveScreenshot() override;

        bool canBecomeFirstResponder() const { return true; }
        /// Only type 2 (remote control) is looked at, and only logged.
        void remoteControlReceivedWithEvent(int64_t type, int64_t subtype);

        void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
        void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
        void didRegisterUserNotificationSettings();
        void handleActionWithIdentifierForRemoteNotification(const std::string& identifier, const std::string& payload,
                                                            const std::function<void()>& completionHandler);
        void handleActionWithIdentifierForLocalNotification(const std::string& identifier, const std::string& notification,
                                                           const std::function<void()>& completionHandler);
        /// Presents a local notification now, badge one above the application's.
        void backgroundSessionNotification(const std::string& message, const std::string& action);

        /// Replaces an earlier handler.
        void handleEventsForBackgroundURLSession(const std::string& identifier, std::function<void()> completionHandler);
        std::function<void()> getBackgroundSessionCompletionHandler() const;
        void setBackgroundSessionCompletionHandler(std::function<void()> handler);
        /// Returns the handler and clears the property, so it is called at most once.
        std::function<void()> takeBackgroundSessionCompletionHandler();

        // Rating prompt outcomes, one system-adapter call each.
        /// Hands the background download sessions this delegate's completion handler.
        void connectBackgroundSessions();

        void ratingPromptDidShow() override;
        void ratingPromptUserDidRate() override;
        void ratingPromptUserDeclined() override;
        void ratingPromptUserRemindLater() override;

        /// Window presentation for a movie and back to the game.
        void startMovieView();
        void stopMovieView();

    private:
        Sdk::UIWindow* m_window = nullptr;         // owned
        EAGLView* m_glView = nullptr;              // owned by the window's views once loaded
        ViewController* m_viewController = nullptr; // owned
        mutable std::mutex m_handlerLock;
        std::function<void()> m_backgroundSessionCompletionHandler;
    };
}
