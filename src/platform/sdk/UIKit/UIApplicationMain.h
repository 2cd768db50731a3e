#pragma once

#include "platform/sdk/UIKit/UITouch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// What a launch was asked for by; empty payloads mean no such key.
    struct LaunchOptions
    {
        bool hasRemoteNotification = false;
        bool hasLocalNotification = false;
        std::string remoteNotification;
        std::string localNotification;
    };

    enum class UITouchPhase
    {
        Began,
        Moved,
        Ended,
        Cancelled,
    };

    /// The application delegate protocol, with the few hooks the headless runner needs in place
    /// of a screen: the drawn-frame count and the screenshot.
    class UIApplicationDelegate
    {
    public:
        virtual ~UIApplicationDelegate() = default;

        /// Builds the main interface (window, views, controller), as decoding it would.
        virtual bool loadMainInterface() = 0;
        virtual bool didFinishLaunchingWithOptions(const LaunchOptions& options) = 0;
        virtual bool openURL(const std::string&, const std::string&, const std::string&) { return false; }
        virtual void applicationWillResignActive() {}
        virtual void applicationDidEnterBackground() {}
        virtual void applicationWillEnterForeground() {}
        virtual void applicationDidBecomeActive() {}
        virtual void applicationWillTerminate() {}
        /// UIKit's delivery of touches to the view under them.
        virtual void deliverTouches(UITouchPhase, const UITouchSet&) {}

        virtual bool hasBootedEngine() const = 0;
        /// Display-link frames drawn so far.
        virtual uint64_t getFramesDrawn() const = 0;
        /// Asks for the next frame to be captured.
        virtual void requestScreenshot() {}
        /// Writes the last capture; the file's path, empty when none was written.
        virtual std::string saveScreenshot() { return {}; }
    };

    using UIApplicationDelegateFactory = UIApplicationDelegate* (*)();

    /// Makes a delegate class known by name, as the runtime knows classes.
    void registerApplicationDelegateClass(const char* name, UIApplicationDelegateFactory factory);
    /// The running application's delegate; null outside UIApplicationMain.
    UIApplicationDelegate* sharedApplicationDelegate();
    /// Tests that drive a delegate by hand; not owned. Null clears it.
    void setSharedApplicationDelegate(UIApplicationDelegate* delegate);
    /// The application's bundle identifier.
    const char* mainBundleIdentifier();

    // Notification names posted by the application.
    inline constexpr const char* kUIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    inline constexpr const char* kUIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    inline constexpr const char* kUIApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    inline constexpr const char* kUIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    inline constexpr const char* kUIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

    enum class LifeCycleEvent
    {
        Resign,
        Background,
        Foreground,
        Active,
        Terminate,
    };

    struct ScriptedTouch
    {
        uint64_t frame; // delivered after this many drawn frames; 0: before the launch
        UITouchPhase phase;
        uint32_t identifier;
        double x;
        double y;
    };

    struct ScriptedLifeCycle
    {
        uint64_t tick; // run-loop refresh before which the event is delivered
        LifeCycleEvent event;
    };

    /// The headless runner's settings, read from the command line.
    struct RunnerOptions
    {
        uint64_t frames = 300;
        int64_t screenshotFrame = -1; // -1: the last frame; 0: none
        std::vector<ScriptedTouch> touches;
        std::vector<ScriptedLifeCycle> lifeCycle;
        std::string resourcesDir; // empty: TYG_DATA_DIR
        std::string stateDir;     // empty: TYG_STATE_DIR
        std::string contentServer; // where downloadable content may come from; empty: nowhere
        std::string map;           // the map to play from the start, a data path; empty: the game's own start
        float screenWidth = 667.0f; // points, landscape
        float screenHeight = 375.0f;
        float screenScale = 2.0f;
        bool realTime = false;
        uint64_t movieRefreshes = 60; // how long a movie "plays"

        // Tests: run before each refresh with its index, and the outcome.
        std::function<void(uint64_t refresh)> beforeRefresh;
        /// Runs before the application is told to terminate (the engine still runs, unless a
        /// script terminated it).
        std::function<void()> beforeTerminate;
        uint64_t refreshesRun = 0;
        uint64_t framesRun = 0;
        std::string screenshotPath;
    };

    /// Reads the options; false with a message for the first malformed one (scripts included).
    bool parseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error);
    /// Reads the script file an option names into text; false with a message when it cannot.
    using ScriptFileReader = std::function<bool(const std::string& path, std::string& text, std::string& error)>;
    /// The same with the script files read through readScript, so options and scripts can be
    /// read from memory alone.
    bool parseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error,
                            const ScriptFileReader& readScript);
    /// Parses a touch or life-cycle script text; false with a message naming the line.
    bool parseTouchScript(const std::string& text, std::vector<ScriptedTouch>& out, std::string& error);
    bool parseLifeCycleScript(const std::string& text, std::vector<ScriptedLifeCycle>& out, std::string& error);

    /// The engine's start-up option text for the options: "map=NAME" with a map, else empty.
    std::string startupOptionText(const RunnerOptions& options);

    /// Applies the folder, screen and start-up options to the process before the application
    /// starts: TYG_DATA_DIR, TYG_STATE_DIR, the main screen and the framework's option text. 2
    /// with a message on stderr for bad options.
    int prepareApplicationOptions(int argc, char** argv);

    /// Runs the application: builds the delegate by name, loads the main interface, launches,
    /// runs the main run loop with the scripts between refreshes, and terminates. 0 on success,
    /// 1 when the engine did not boot or a screenshot was asked for and not written, 2 for bad
    /// options (nothing run). The screenshot's path is printed last on stdout.
    int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
    /// The same with options already read (tests).
    int runApplication(RunnerOptions& options, const char* delegateClassName);

    /// Asks a running application to terminate between refreshes (what SIGTERM does).
    void requestApplicationTermination();
}
