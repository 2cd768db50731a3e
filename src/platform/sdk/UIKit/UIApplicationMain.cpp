#include "platform/sdk/UIKit/UIApplicationMain.h"

#include "application/ApplicationFramework.h"
#include "files/file/DownloadSettings.h"
#include "files/path/Path.h"
#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Foundation/NSNotificationCenter.h"
#include "platform/sdk/Foundation/NSRunLoop.h"
#include "platform/sdk/MediaPlayer/MPMoviePlayerController.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"
#include "platform/sdk/UIKit/UIScreen.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace TYG::Sdk
{
    namespace
    {
        constexpr uint64_t kMaxFrames = 10000000;
        constexpr uint64_t kMaxScriptBytes = 16u << 20;
        constexpr double kMaxScreenPoints = 16384.0;

        std::map<std::string, UIApplicationDelegateFactory>& delegateClasses()
        {
            static std::map<std::string, UIApplicationDelegateFactory> classes;
            return classes;
        }

        // Read by download callbacks on other threads.
        std::atomic<UIApplicationDelegate*> s_sharedDelegate{nullptr};
        volatile std::sig_atomic_t s_terminationRequested = 0;

        extern "C" void onTerminationSignal(int) { s_terminationRequested = 1; }

        bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& out)
        {
            if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return false;
            errno = 0;
            char* end = nullptr;
            const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
            if (errno != 0 || *end != 0 || value > max)
                return false;
            out = value;
            return true;
        }

        // The name travels in the engine's option text, where ';' ends an entry, '=' splits it,
        // '"' is dropped and the ends are trimmed, then becomes an engine path, whose file name
        // ends at a space and is cut past its length, as is a too long text: such a name would
        // reach the game as another map.
        bool isStartupMapName(const std::string& name)
        {
            if (name.empty() || name.size() > Path::kMaxTextLength)
                return false;
            if (std::isspace(static_cast<unsigned char>(name.front())) || std::isspace(static_cast<unsigned char>(name.back())))
                return false;
            const size_t folderEnd = name.find_last_of("/\\");
            const std::string fileName = folderEnd == std::string::npos ? name : name.substr(folderEnd + 1);
            if (fileName.size() > Path::kMaxNameLength || fileName.find(' ') != std::string::npos)
                return false;
            return std::none_of(name.begin(), name.end(), [](char c) {
                return c == ';' || c == '=' || c == '"' || std::iscntrl(static_cast<unsigned char>(c));
            });
        }

        bool parseNumber(const std::string& text, double& out)
        {
            if (text.empty())
                return false;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != 0 || !std::isfinite(value))
                return false;
            out = value;
            return true;
        }

        bool readFile(const std::string& path, std::string& out, std::string& error)
        {
            std::ifstream file(path, std::ios::binary);
            if (!file)
            {
                error = "cannot read " + path;
                return false;
            }
            std::ostringstream text;
            char buffer[65536];
            uint64_t total = 0;
            while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0)
            {
                total += static_cast<uint64_t>(file.gcount());
                if (total > kMaxScriptBytes)
                {
                    error = path + " is larger than 16 MiB";
                    return false;
                }
                text.write(buffer, file.gcount());
            }
            out = text.str();
            return true;
        }

        // Splits a script into its lines' words; blank lines and lines starting with '#' are skipped.
        template <typename Fn>
        bool forEachLine(const std::string& text, Fn&& fn)
        {
            std::istringstream lines(text);
            std::string line;
            uint64_t number = 0;
            while (std::getline(lines, line))
            {
                ++number;
                std::istringstream words(line);
                std::vector<std::string> parts;
                std::string word;
                while (words >> word)
                    parts.push_back(word);
                if (parts.empty() || parts[0][0] == '#')
                    continue;
                if (!fn(number, parts))
                    return false;
            }
            return true;
        }

        bool parsePhase(const std::string& word, UITouchPhase& out)
        {
            static const struct
            {
                const char* name;
                UITouchPhase phase;
            } kPhases[] = {{"began", UITouchPhase::Began},
                           {"moved", UITouchPhase::Moved},
                           {"ended", UITouchPhase::Ended},
                           {"cancelled", UITouchPhase::Cancelled}};
            for (const auto& entry : kPhases)
                if (word == entry.name)
                {
                    out = entry.phase;
                    return true;
                }
            return false;
        }

        bool parseEvent(const std::string& word, LifeCycleEvent& out)
        {
            static const struct
            {
                const char* name;
                LifeCycleEvent event;
            } kEvents[] = {{"resign", LifeCycleEvent::Resign},
                           {"background", LifeCycleEvent::Background},
                           {"foreground", LifeCycleEvent::Foreground},
                           {"active", LifeCycleEvent::Active},
                           {"terminate", LifeCycleEvent::Terminate}};
            for (const auto& entry : kEvents)
                if (word == entry.name)
                {
                    out = entry.event;
                    return true;
                }
            return false;
        }

        bool parseScreen(const std::string& text, RunnerOptions& out)
        {
            const size_t x = text.find('x');
            const size_t at = text.find('@');
            if (x == std::string::npos || at == std::string::npos || at < x)
                return false;
            double width = 0, height = 0, scale = 0;
            if (!parseNumber(text.substr(0, x), width) || !parseNumber(text.substr(x + 1, at - x - 1), height) ||
                !parseNumber(text.substr(at + 1), scale))
                return false;
            if (width < 1 || height < 1 || width > kMaxScreenPoints || height > kMaxScreenPoints || scale < 1 || scale > 4)
                return false;
            out.screenWidth = static_cast<float>(width);
            out.screenHeight = static_cast<float>(height);
            out.screenScale = static_cast<float>(scale);
            return true;
        }

        // Keeps each finger's last position, as UIKit's touch objects do.
        class TouchTracker
        {
        public:
            UITouchSet make(const std::vector<const ScriptedTouch*>& lines)
            {
                UITouchSet set;
                for (const ScriptedTouch* line : lines)
                {
                    UITouch touch;
                    touch.identifier = line->identifier;
                    touch.location = CGPoint{line->x, line->y};
                    auto it = m_last.find(line->identifier);
                    touch.previousLocation = (line->phase == UITouchPhase::Began || it == m_last.end()) ? touch.location
                                                                                                       : it->second;
                    if (line->phase == UITouchPhase::Ended || line->phase == UITouchPhase::Cancelled)
                        m_last.erase(line->identifier);
                    else
                        m_last[line->identifier] = touch.location;
                    set.push_back(touch);
                }
                return set;
            }

        private:
            std::map<uint32_t, CGPoint> m_last;
        };

        void post(const char* name) { NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr); }

        // UIKit's order: the delegate first, then the notification.
        bool deliverLifeCycle(UIApplicationDelegate& delegate, LifeCycleEvent event)
        {
            switch (event)
            {
            case LifeCycleEvent::Resign:
                delegate.applicationWillResignActive();
                post(kUIApplicationWillResignActiveNotification);
                return true;
            case LifeCycleEvent::Background:
                delegate.applicationDidEnterBackground();
                post(kUIApplicationDidEnterBackgroundNotification);
                return true;
            case LifeCycleEvent::Foreground:
                delegate.applicationWillEnterForeground();
                post(kUIApplicationWillEnterForegroundNotification);
                return true;
            case LifeCycleEvent::Active:
                delegate.applicationDidBecomeActive();
                post(kUIApplicationDidBecomeActiveNotification);
                return true;
            case LifeCycleEvent::Terminate:
                delegate.applicationWillTerminate();
                post(kUIApplicationWillTerminateNotification);
                return false;
            }
            return true;
        }

        void applyScreen(const RunnerOptions& options)
        {
            UIScreen::setBounds(options.screenWidth, options.screenHeight);
            UIScreen::setScale(options.screenScale);
        }
    }

    void registerApplicationDelegateClass(const char* name, UIApplicationDelegateFactory factory)
    {
        if (name != nullptr && factory != nullptr)
            delegateClasses()[name] = factory;
    }

    UIApplicationDelegate* sharedApplicationDelegate() { return s_sharedDelegate.load(); }
    void setSharedApplicationDelegate(UIApplicationDelegate* delegate) { s_sharedDelegate.store(delegate); }
    const char* mainBundleIdentifier() { return "com.kes.tamberl"; }

    bool parseTouchScript(const std::string& text, std::vector<ScriptedTouch>& out, std::string& error)
    {
        out.clear();
        return forEachLine(text, [&](uint64_t number, const std::vector<std::string>& parts) {
            ScriptedTouch touch{};
            uint64_t identifier = 0;
            if (parts.size() != 5 || !parseUnsigned(parts[0], kMaxFrames, touch.frame) ||
                !parsePhase(parts[1], touch.phase) || !parseUnsigned(parts[2], UINT32_MAX, identifier) ||
                !parseNumber(parts[3], touch.x) || !parseNumber(parts[4], touch.y))
            {
                error = "touch script line " + std::to_string(number) +
                        ": expected 'frame began|moved|ended|cancelled id x y'";
                return false;
            }
            touch.identifier = static_cast<uint32_t>(identifier);
            out.push_back(touch);
            return true;
        });
    }

    bool parseLifeCycleScript(const std::string& text, std::vector<ScriptedLifeCycle>& out, std::string& error)
    {
        out.clear();
        return forEachLine(text, [&](uint64_t number, const std::vector<std::string>& parts) {
            ScriptedLifeCycle entry{};
            if (parts.size() != 2 || !parseUnsigned(parts[0], kMaxFrames * 60, entry.tick) ||
                !parseEvent(parts[1], entry.event))
            {
                error = "life-cycle script line " + std::to_string(number) +
                        ": expected 'tick resign|background|foreground|active|terminate'";
                return false;
            }
            out.push_back(entry);
            return true;
        });
    }

    bool parseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error)
    {
        return parseRunnerOptions(argc, argv, out, error, readFile);
    }

    bool parseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error,
                            const ScriptFileReader& readScript)
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string option = argv[i] != nullptr ? argv[i] : "";
            auto value = [&](std::string& text) {
                if (i + 1 >= argc || argv[i + 1] == nullptr)
                {
                    error = option + " needs a value";
                    return false;
                }
                text = argv[++i];
                return true;
            };
            std::string text;
            if (option == "--frames")
            {
                if (!value(text) || !parseUnsigned(text, kMaxFrames, out.frames))
                    return error.empty() ? (error = "--frames: a whole number up to 10000000", false) : false;
            }
            else if (option == "--screenshot-frame")
            {
                uint64_t frame = 0;
                if (!value(text) || !parseUnsigned(text, kMaxFrames, frame))
                    return error.empty() ? (error = "--screenshot-frame: a whole number", false) : false;
                out.screenshotFrame = static_cast<int64_t>(frame);
            }
            else if (option == "--no-screenshot")
                out.screenshotFrame = 0;
            else if (option == "--movie-refreshes")
            {
                if (!value(text) || !parseUnsigned(text, kMaxFrames, out.movieRefreshes) || out.movieRefreshes == 0)
                    return error.empty() ? (error = "--movie-refreshes: a whole number above 0", false) : false;
            }
            else if (option == "--touch-script" || option == "--lifecycle-script")
            {
                std::string script;
                if (!value(text) || !readScript(text, script, error))
                    return false;
                const bool ok = option == "--touch-script" ? parseTouchScript(script, out.touches, error)
                                                           : parseLifeCycleScript(script, out.lifeCycle, error);
                if (!ok)
                {
                    error = text + ": " + error;
                    return false;
                }
            }
            else if (option == "--resources" || option == "--state")
            {
                if (!value(text))
                    return false;
                if (text.empty())
                {
                    error = option + " needs a folder";
                    return false;
                }
                (option == "--resources" ? out.resourcesDir : out.stateDir) = text;
            }
            else if (option == "--content-server")
            {
                if (!value(text))
                    return false;
                if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0 && text.rfind("file://", 0) != 0)
                {
                    error = "--content-server: an http://, https:// or file:// address";
                    return false;
                }
                out.contentServer = text;
            }
            else if (option == "--map")
            {
                if (!value(text))
                    return false;
                if (!isStartupMapName(text))
                {
                    error = "--map: a data path of at most 255 characters, without ';', '=', '\"' or control "
                            "characters, without spaces at either end, whose file name has no space and at most 64 "
                            "characters";
                    return false;
                }
                out.map = text;
            }
            else if (option == "--screen")
            {
                if (!value(text) || !parseScreen(text, out))
                    return error.empty() ? (error = "--screen: WIDTHxHEIGHT@SCALE in points, e.g. 667x375@2", false) : false;
            }
            else if (option == "--real-time")
                out.realTime = true;
            else
            {
                error = "unknown option " + option;
                return false;
            }
        }
        if (out.screenshotFrame > 0 && static_cast<uint64_t>(out.screenshotFrame) > out.frames)
        {
            error = "--screenshot-frame is beyond --frames";
            return false;
        }
        return true;
    }

    std::string startupOptionText(const RunnerOptions& options)
    {
        return options.map.empty() ? std::string() : "map=" + options.map;
    }

    int prepareApplicationOptions(int argc, char** argv)
    {
        RunnerOptions options;
        std::string error;
        if (!parseRunnerOptions(argc, argv, options, error))
        {
            std::fprintf(stderr, "tyg_app: %s\n"
                                 "usage: tyg_app [--frames N] [--screenshot-frame N] [--touch-script FILE]\n"
                                 "               [--lifecycle-script FILE] [--resources DIR] [--state DIR]\n"
                                 "               [--screen WxH@S] [--movie-refreshes N] [--content-server URL]\n"
                                 "               [--map NAME] [--real-time]\n",
                         error.c_str());
            return 2;
        }
        if (!options.resourcesDir.empty())
            ::setenv("TYG_DATA_DIR", options.resourcesDir.c_str(), 1);
        if (!options.stateDir.empty())
            ::setenv("TYG_STATE_DIR", options.stateDir.c_str(), 1);
        applyScreen(options);
        DownloadSettings::get().contentServerAddress = options.contentServer;
        // The network the game sees is the host's way to its content server; none without one.
        Reachability::followAddress(options.contentServer);
        // A run without --map gives the engine no options, as a device does.
        ApplicationFramework::setStartupOptionText(startupOptionText(options).c_str());
        return 0;
    }

    void requestApplicationTermination() { s_terminationRequested = 1; }

    int runApplication(RunnerOptions& options, const char* delegateClassName)
    {
        options.refreshesRun = 0;
        options.framesRun = 0;
        options.screenshotPath.clear();

        auto found = delegateClasses().find(delegateClassName != nullptr ? delegateClassName : "");
        if (found == delegateClasses().end())
        {
            std::fprintf(stderr, "UIApplicationMain: no delegate class %s\n",
                         delegateClassName != nullptr ? delegateClassName : "(null)");
            return 1;
        }

        applyScreen(options);
        MPMoviePlayerController::setDurationRefreshes(options.movieRefreshes);
        NSRunLoop& runLoop = NSRunLoop::mainRunLoop();
        runLoop.reset();
        runLoop.setRealTime(options.realTime);
        if (!options.realTime)
            Clock::setMonotonicSeconds(Clock::monotonicSeconds());

        s_terminationRequested = 0;
        struct sigaction action{};
        struct sigaction previous{};
        action.sa_handler = &onTerminationSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &previous);

        std::unique_ptr<UIApplicationDelegate> delegate(found->second());
        s_sharedDelegate = delegate.get();

        std::vector<ScriptedTouch> touches = options.touches;
        std::stable_sort(touches.begin(), touches.end(),
                         [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
        std::vector<ScriptedLifeCycle> lifeCycle = options.lifeCycle;
        std::stable_sort(lifeCycle.begin(), lifeCycle.end(),
                         [](const ScriptedLifeCycle& a, const ScriptedLifeCycle& b) { return a.tick < b.tick; });
        size_t nextTouch = 0;
        size_t nextEvent = 0;
        TouchTracker tracker;

        // Delivers the script's touches due by this frame count, a set per run of equal phase.
        auto deliverTouches = [&](uint64_t frames) {
            while (nextTouch < touches.size() && touches[nextTouch].frame <= frames)
            {
                std::vector<const ScriptedTouch*> group{&touches[nextTouch]};
                const UITouchPhase phase = touches[nextTouch].phase;
                const uint64_t frame = touches[nextTouch].frame;
                ++nextTouch;
                while (nextTouch < touches.size() && touches[nextTouch].frame == frame && touches[nextTouch].phase == phase)
                    group.push_back(&touches[nextTouch++]);
                delegate->deliverTouches(phase, tracker.make(group));
            }
        };

        int result = 0;
        bool terminated = false;
        delegate->loadMainInterface();
        deliverTouches(0); // before the launch: the engine has not booted
        delegate->didFinishLaunchingWithOptions(LaunchOptions{});
        delegate->applicationDidBecomeActive();
        post(kUIApplicationDidBecomeActiveNotification);

        if (!delegate->hasBootedEngine())
        {
            std::fprintf(stderr, "UIApplicationMain: the engine did not boot; no frame was run\n");
            result = 1;
        }
        else
        {
            const uint64_t screenshotFrame =
                options.screenshotFrame < 0 ? options.frames : static_cast<uint64_t>(options.screenshotFrame);
            bool screenshotRequested = false;
            bool screenshotDone = screenshotFrame == 0;
            // A run that never becomes active again must still end.
            const uint64_t lastTick = lifeCycle.empty() ? 0 : lifeCycle.back().tick;
            const uint64_t maxRefreshes = lastTick + (options.frames + 1) * 120 + 600;
            uint64_t tick = 0;
            while (tick < maxRefreshes)
            {
                if (s_terminationRequested != 0)
                    break;
                while (!terminated && nextEvent < lifeCycle.size() && lifeCycle[nextEvent].tick <= tick)
                    terminated = !deliverLifeCycle(*delegate, lifeCycle[nextEvent++].event);
                if (terminated)
                    break;
                uint64_t frames = delegate->getFramesDrawn();
                if (frames > 0)
                    deliverTouches(frames);
                if (frames >= options.frames)
                    break;
                if (!screenshotDone && !screenshotRequested && frames + 1 == screenshotFrame)
                {
                    delegate->requestScreenshot();
                    screenshotRequested = true;
                }
                if (options.beforeRefresh)
                    options.beforeRefresh(tick);
                runLoop.runRefresh();
                ++tick;
                frames = delegate->getFramesDrawn();
                if (screenshotRequested && !screenshotDone && frames >= screenshotFrame)
                {
                    options.screenshotPath = delegate->saveScreenshot();
                    screenshotDone = true;
                }
            }
            options.refreshesRun = tick;
            if (screenshotFrame != 0 && options.screenshotPath.empty() && !terminated && s_terminationRequested == 0)
            {
                std::fprintf(stderr, "UIApplicationMain: no screenshot was written\n");
                result = 1;
            }
        }
        options.framesRun = delegate->getFramesDrawn();
        if (options.beforeTerminate)
            options.beforeTerminate();

        if (!terminated)
        {
            delegate->applicationWillTerminate();
            post(kUIApplicationWillTerminateNotification);
        }

        s_sharedDelegate = nullptr;
        delegate.reset();
        runLoop.reset();
        ::sigaction(SIGTERM, &previous, nullptr);
        s_terminationRequested = 0;
        if (!options.realTime)
            Clock::reset();
        return result;
    }

    int UIApplicationMain(int argc, char** argv, const char*, const char* delegateClassName)
    {
        RunnerOptions options;
        std::string error;
        if (!parseRunnerOptions(argc, argv, options, error))
        {
            std::fprintf(stderr, "tyg_app: %s\n", error.c_str());
            return 2;
        }
        const int result = runApplication(options, delegateClassName);
        // The path is the last line of standard output: scripts read it.
        if (!options.screenshotPath.empty())
        {
            std::fflush(stderr);
            std::printf("%s\n", options.screenshotPath.c_str());
        }
        std::fflush(stdout);
        return result;
    }
}
