#include "platform/ios/AppDelegate.h"

#include "adapters/FileManager_TYG/iOS/BackgroundTransfertSessionController.h"
#include "adapters/FileManager_TYG/iOS/DownloadManager_iOS.h"
#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"
#include "adapters/iOS/AppRating.h"
#include "adapters/iOS/ScreenshotWriter.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/DeviceInfo.h"
#include "application/Singletons.h"
#include "platform/ios/AppState.h"
#include "platform/ios/ApplicationFramework_iOS.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/GLSurface.h"
#include "platform/ios/LifeCycle.h"
#include "platform/ios/Movies.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/ios/ViewController.h"
#include "platform/sdk/RatingPrompt/RatingPrompt.h"
#include "platform/sdk/UIKit/UILocalNotification.h"
#include "platform/sdk/UIKit/UIWindow.h"
#include "platform/sdk/Wwise/SoundEngine_iOS.h"
#include "render/GFXAdapter.h"
#include "zapk/zapk.h"

#include <sys/stat.h>

namespace TYG
{
    namespace
    {
        constexpr uint64_t kAlertNotificationType = 4;
        constexpr int64_t kRemoteControlEventType = 2;

        Sdk::UIApplicationDelegate* makeAppDelegate() { return new AppDelegate(); }

        // The engine's frame counter when the engine booted: frames drawn count from there.
        uint32_t s_frameBase = 0;
        uint64_t s_framesDrawn = 0;

        void setAllBackgrounds(Sdk::UIView* view, float alpha)
        {
            if (view == nullptr)
                return;
            for (Sdk::UIView* subview : view->getSubviews())
                subview->setBackgroundColor(0, 0, 0, alpha);
            view->setBackgroundColor(0, 0, 0, alpha);
        }
    }

    AppDelegate::AppDelegate() = default;

    void AppDelegate::connectBackgroundSessions()
    {
        // The session controller takes the handler of the last background wake-up from here.
        Singletons* singletons = Singletons::get();
        auto* files = singletons != nullptr ? dynamic_cast<FileManager_TYG_iOS*>(singletons->getFileManager()) : nullptr;
        DownloadManager_iOS* downloads = files != nullptr ? files->getDownloadManager() : nullptr;
        if (BackgroundTransfertSessionController* sessions = downloads != nullptr ? downloads->getBackSession() : nullptr)
            sessions->setCompletionHandlerSource([] {
                AppDelegate* delegate = AppDelegate::sharedDelegate();
                return delegate != nullptr ? delegate->takeBackgroundSessionCompletionHandler() : std::function<void()>();
            });
    }

    AppDelegate::~AppDelegate()
    {
        if (Sdk::RatingPrompt::shared().getDelegate() == this)
            Sdk::RatingPrompt::shared().setDelegate(nullptr);
        // The controller first: it observes notifications and points at the view.
        delete m_viewController;
        m_viewController = nullptr;
        delete m_glView;
        m_glView = nullptr;
        delete m_window;
        m_window = nullptr;
    }

    void AppDelegate::registerClass() { Sdk::registerApplicationDelegateClass("AppDelegate", &makeAppDelegate); }

    AppDelegate* AppDelegate::sharedDelegate() { return dynamic_cast<AppDelegate*>(Sdk::sharedApplicationDelegate()); }

    bool AppDelegate::loadMainInterface()
    {
        if (m_window != nullptr)
            return true;
        m_window = new Sdk::UIWindow();
        m_glView = new EAGLView();
        m_viewController = new ViewController();
        m_viewController->setView(m_glView);
        m_viewController->registerForBackgroundNotifications();
        // A movie asked for before the boot plays once the view has booted the engine.
        setEngineReadyCallback(&playPendingMovie);
        return true;
    }

    bool AppDelegate::didFinishLaunchingWithOptions(const Sdk::LaunchOptions& options)
    {
        if (m_window == nullptr)
            loadMainInterface();

        if (Sdk::UINotificationRegistration::respondsToIsRegisteredForRemoteNotifications())
        {
            Sdk::UINotificationRegistration::registerUserNotificationSettings(kAlertNotificationType);
            Sdk::UINotificationRegistration::registerForRemoteNotifications();
        }
        else
            Sdk::UINotificationRegistration::registerForRemoteNotificationTypes(kAlertNotificationType);

        createAudioInterrupt();

        // Installing the root controller loads its view, which boots the engine.
        m_window->setRootViewController(m_viewController);
        m_window->addSubview(m_viewController->view());
        s_frameBase = Singletons::get() != nullptr ? Singletons::get()->getFrameCounter() : 0;
        s_framesDrawn = 0;
        m_window->makeKeyAndVisible();
        m_viewController->viewWillAppear(false);
        m_viewController->viewDidAppear(false);

        SystemAdapter* system = SystemAdapter::getptr();
        if (system != nullptr)
        {
            if (options.hasRemoteNotification)
                system->setLaunchNotificationKind(1);
            if (options.hasLocalNotification)
                system->setLaunchNotificationKind(2);
        }

        m_glView->startAnimation();
        setMovieParentView(m_viewController->view());
        if (auto* systemIOS = dynamic_cast<SystemAdapter_iOS*>(system))
            systemIOS->setViewController(m_viewController);
        connectBackgroundSessions();

        Sdk::RatingPrompt::shared().configure(Sdk::mainBundleIdentifier());
        Sdk::RatingPrompt::shared().setDelegate(this);

        Notification_OnLaunchOptions(options.hasRemoteNotification ? options.remoteNotification : std::string(),
                                     options.hasLocalNotification ? options.localNotification : std::string());
        std::string described;
        if (options.hasRemoteNotification)
            described += "remote:" + options.remoteNotification;
        if (options.hasLocalNotification)
            described += (described.empty() ? "local:" : " local:") + options.localNotification;
        Facebook_DidFinishLaunchingWithOptions(nullptr, described);
        return true;
    }

    bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication, const std::string& annotation)
    {
        return zapk_HandleOpenURL(nullptr, url, sourceApplication, annotation) == 1;
    }

    void AppDelegate::applicationWillResignActive()
    {
        if (m_glView != nullptr)
            m_glView->stopAnimation();
        onAppWillResignActive();
    }

    void AppDelegate::applicationDidEnterBackground()
    {
        onAppDidEnterBackground();
        Sdk::AK::SoundEngine::iOS::Suspend(true);
    }

    void AppDelegate::applicationWillEnterForeground()
    {
        const Sdk::AK::AKRESULT result = Sdk::AK::SoundEngine::iOS::WakeupFromSuspend();
        switch (result)
        {
        case Sdk::AK::AK_Success: platformLog("AK::SoundEngine::iOS::WakeupFromSuspend == AK_Success\n"); break;
        case Sdk::AK::AK_Fail: platformLog("AK::SoundEngine::iOS::WakeupFromSuspend == AK_Fail\n"); break;
        case Sdk::AK::AK_Cancelled: platformLog("AK::SoundEngine::iOS::WakeupFromSuspend == AK_Cancelled\n"); break;
        default: platformLog("AK::SoundEngine::iOS::WakeupFromSuspend == %d\n", static_cast<int>(result)); break;
        }
        if (m_glView != nullptr)
            m_glView->startAnimation();
    }

    void AppDelegate::applicationDidBecomeActive()
    {
        Sdk::AK::SoundEngine::iOS::WakeupFromSuspend();
        onAppDidBecomeActive();
        if (m_glView != nullptr)
            m_glView->startAnimation();
    }

    void AppDelegate::applicationWillTerminate()
    {
        onAppWillTerminate();
        shutdownEngine();
    }

    void AppDelegate::deliverTouches(Sdk::UITouchPhase phase, const Sdk::UITouchSet& touches)
    {
        if (m_glView == nullptr)
            return;
        switch (phase)
        {
        case Sdk::UITouchPhase::Began: m_glView->touchesBegan(touches); break;
        case Sdk::UITouchPhase::Moved: m_glView->touchesMoved(touches); break;
        case Sdk::UITouchPhase::Ended: m_glView->touchesEnded(touches); break;
        case Sdk::UITouchPhase::Cancelled: m_glView->touchesCancelled(touches); break;
        }
    }

    bool AppDelegate::hasBootedEngine() const
    {
        // The view's ready flag follows the boot call, not its outcome: a failed
        // initialisation leaves a framework that never runs a frame.
        const ApplicationFramework_iOS* framework = getRunningFramework();
        return isEngineReady() && framework != nullptr && framework->isReady();
    }

    uint64_t AppDelegate::getFramesDrawn() const
    {
        // The counter lives with the engine: after the shut-down the last count stays.
        if (Singletons* singletons = Singletons::get(); singletons != nullptr && getRunningFramework() != nullptr)
            s_framesDrawn = static_cast<uint32_t>(singletons->getFrameCounter() - s_frameBase);
        return s_framesDrawn;
    }

    void AppDelegate::requestScreenshot()
    {
        Singletons* singletons = Singletons::get();
        if (GFXAdapter* gfx = singletons != nullptr ? singletons->getGFXAdapter() : nullptr)
            gfx->requestScreenshotNormalMode();
    }

    std::string AppDelegate::saveScreenshot()
    {
        SystemAdapter* system = SystemAdapter::getptr();
        if (system == nullptr)
            return {};
        system->saveScreenshot();
        std::string path = system->getDeviceInfo().getAppLibraryCacheDir().cStr();
        path += ScreenshotWriter::kFileName;
        struct stat info;
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return {};
        return path;
    }

    void AppDelegate::remoteControlReceivedWithEvent(int64_t type, int64_t subtype)
    {
        if (type != kRemoteControlEventType)
            return;
        switch (subtype)
        {
        case 103: platformLog("Received: UIEventSubtypeRemoteControlTogglePlayPause\n"); break;
        case 104: platformLog("Received: UIEventSubtypeRemoteControlNextTrack\n"); break;
        case 105: platformLog("Received: UIEventSubtypeRemoteControlPreviousTrack\n"); break;
        default: platformLog("Received: Some remove control events\n"); break;
        }
    }

    void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token)
    {
        platformLog("didRegisterForRemoteNotificationsWithDeviceToken called with token: %s\n", token.c_str());
        Notification_OnRegisterSuccess(token);
    }

    void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const std::string& error)
    {
        platformLog("didFailToRegisterForRemoteNotificationsWithError called with error: %s\n", error.c_str());
        Notification_OnRegisterFailure(error);
    }

    void AppDelegate::didRegisterUserNotificationSettings() { Notification_RegisterForPush(); }

    void AppDelegate::handleActionWithIdentifierForRemoteNotification(const std::string&, const std::string& payload,
                                                                     const std::function<void()>& completionHandler)
    {
        Notification_OnRemoteAction(payload);
        if (completionHandler)
            completionHandler();
    }

    void AppDelegate::handleActionWithIdentifierForLocalNotification(const std::string&, const std::string& notification,
                                                                    const std::function<void()>& completionHandler)
    {
        Notification_OnLocalAction(notification);
        if (completionHandler)
            completionHandler();
    }

    void AppDelegate::backgroundSessionNotification(const std::string& message, const std::string& action)
    {
        Sdk::UILocalNotification notification;
        notification.alertBody = message;
        notification.alertAction = action;
        notification.soundName = Sdk::UILocalNotification::kDefaultSoundName;
        notification.applicationIconBadgeNumber = Sdk::UILocalNotification::currentApplicationBadgeNumber() + 1;
        Sdk::UILocalNotification::presentLocalNotificationNow(notification);
    }

    void AppDelegate::handleEventsForBackgroundURLSession(const std::string&, std::function<void()> completionHandler)
    {
        setBackgroundSessionCompletionHandler(std::move(completionHandler));
    }

    std::function<void()> AppDelegate::getBackgroundSessionCompletionHandler() const
    {
        std::lock_guard<std::mutex> guard(m_handlerLock);
        return m_backgroundSessionCompletionHandler;
    }

    void AppDelegate::setBackgroundSessionCompletionHandler(std::function<void()> handler)
    {
        std::lock_guard<std::mutex> guard(m_handlerLock);
        m_backgroundSessionCompletionHandler = std::move(handler);
    }

    std::function<void()> AppDelegate::takeBackgroundSessionCompletionHandler()
    {
        std::lock_guard<std::mutex> guard(m_handlerLock);
        std::function<void()> handler = std::move(m_backgroundSessionCompletionHandler);
        m_backgroundSessionCompletionHandler = nullptr;
        return handler;
    }

    void AppDelegate::ratingPromptDidShow() { AppRating::onRatingPromptShown(SystemAdapter::getptr()); }
    void AppDelegate::ratingPromptUserDidRate() { AppRating::onRatingAccepted(SystemAdapter::getptr()); }
    void AppDelegate::ratingPromptUserDeclined() { AppRating::onRatingDeclined(SystemAdapter::getptr()); }
    void AppDelegate::ratingPromptUserRemindLater() { AppRating::onRatingRemindLater(SystemAdapter::getptr()); }

    void AppDelegate::startMovieView()
    {
        if (m_window == nullptr || m_viewController == nullptr)
            return;
        m_window->setRootViewController(m_viewController);
        m_window->addSubview(m_glView);
        m_glView->setOpaque(false);
        setAllBackgrounds(m_viewController->getView(), 0.0f);
        m_window->makeKeyAndVisible();
    }

    void AppDelegate::stopMovieView()
    {
        if (m_window == nullptr || m_viewController == nullptr)
            return;
        m_window->setRootViewController(m_viewController);
        m_glView->setOpaque(true);
        if (m_viewController->getView() != nullptr)
            m_viewController->getView()->setOpaque(true);
        setAllBackgrounds(m_viewController->getView(), 1.0f);
        m_window->makeKeyAndVisible();
    }
}
