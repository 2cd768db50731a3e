#include "AppTestEnv.h"

#include "JpegImage.h"
#include "LocalHttpServer.h"
#include "application/ApplicationFramework.h"
#include "core/string/CommandArgs.h"
#include "files/file/DownloadSettings.h"
#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"
#include "platform/sdk/UIKit/UIApplicationMain.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <csignal>

namespace
{
    using namespace TYG;
    using TYG::Test::AppTest;

    class AppRunnerTest : public AppTest
    {
    protected:
        void SetUp() override
        {
            AppTest::SetUp();
            AppDelegate::registerClass();
        }

        std::string writeScript(const char* name, const std::string& text)
        {
            const std::filesystem::path path = m_root / name;
            std::ofstream(path) << text;
            return path.string();
        }

        /// Reads the options as the command line gives them.
        static bool parse(std::vector<std::string> words, Sdk::RunnerOptions& options, std::string& error)
        {
            words.insert(words.begin(), "tyg_app");
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            return Sdk::parseRunnerOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        }

        /// Runs with the tracing adapters; the delegate is the application's.
        int run(Sdk::RunnerOptions& options)
        {
            installTracingAdapters();
            return Sdk::runApplication(options, "AppDelegate");
        }

        /// The game's entry: what main hands the command line to.
        static int runMain(std::vector<std::string> words)
        {
            words.insert(words.begin(), "tyg_app");
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            return Sdk::UIApplicationMain(static_cast<int>(argv.size()), argv.data(), nullptr, "AppDelegate");
        }

        static uint32_t frameCounter()
        {
            return Singletons::get() != nullptr ? Singletons::get()->getFrameCounter() : 0;
        }
    };

    TEST_F(AppRunnerTest, LifeCycleScriptPausesFramesAndDeliversEachCallbackOnce)
    {
        Sdk::RunnerOptions options;
        std::string error;
        const std::string script = writeScript("life.txt", "# tick event\n100 resign\n101 background\n150 foreground\n151 active\n");
        ASSERT_TRUE(parse({"--frames", "120", "--screenshot-frame", "0", "--lifecycle-script", script}, options, error))
            << error;

        std::map<uint64_t, uint32_t> counters;
        options.beforeRefresh = [&counters](uint64_t tick) { counters[tick] = frameCounter(); };
        EXPECT_EQ(run(options), 0);

        EXPECT_EQ(options.framesRun, 120u);
        ASSERT_TRUE(counters.count(152));
        EXPECT_GT(counters[100], counters[1]);
        // Refreshes 100 to 150 draw nothing; 151 does again.
        EXPECT_EQ(counters[101], counters[100]);
        EXPECT_EQ(counters[151], counters[100]);
        EXPECT_GT(counters[152] + 0u, counters[151]);

        // The launch's activation plus one of each scripted callback.
        EXPECT_EQ(zapk::callCount("zapk_Pause"), 1u);
        EXPECT_EQ(zapk::callCount("zapk_Resume"), 2u);
        EXPECT_EQ(Sdk::AK::SoundEngine::iOS::suspendCount(), 1u);
        EXPECT_EQ(Sdk::AK::SoundEngine::iOS::wakeupCount(), 3u);
        EXPECT_EQ(zapk::callCount("zapk_Uninit"), 1u);
        EXPECT_EQ(getRunningFramework(), nullptr);
        EXPECT_TRUE(isAppTerminating());
    }

    TEST_F(AppRunnerTest, TouchScriptReachesTheTouchScreenKeepingPreviousPositions)
    {
        const std::string script = writeScript("touch.txt", "0 began 9 3 4\n"
                                                            "2 began 1 10.7 20.2\n"
                                                            "3 moved 1 30.9 40.5\n"
                                                            "4 ended 1 30.9 40.5\n"
                                                            "5 began 2 -1.5 70.9\n"
                                                            "6 cancelled 2 50.5 60.5\n");
        Sdk::RunnerOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--frames", "10", "--no-screenshot", "--touch-script", script}, options, error)) << error;

        // Seen from the moment the engine has an input adapter, during the boot: a touch of
        // frame 0 that reached the engine at or after the launch would show up first.
        TouchScreenAdapter_iOS touch;
        TYG::Test::TracingSystemAdapter::s_touchObserver = &touch;
        options.beforeTerminate = [] { Singletons::get()->getInputAdapter()->setTouchScreenAdapter(nullptr); };
        EXPECT_EQ(run(options), 0);
        TYG::Test::TracingSystemAdapter::s_touchObserver = nullptr;

        struct Expected
        {
            float slotX, slotY, x, y;
            bool down;
        };
        // The touch before the launch is dropped: the engine had not booted.
        const Expected expected[] = {{10, 20, 10, 20, true},
                                     {10, 20, 30, 40, true},
                                     {30, 40, 30, 40, false},
                                     {-1, 70, -1, 70, true},
                                     {-1, 70, -1, 70, false}};
        const TouchScreenAdapter_iOS::SampleList samples = touch.getSamples();
        ASSERT_EQ(samples.size(), 5u);
        for (uint32_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(samples[i].slotPosition.x(), expected[i].slotX) << i;
            EXPECT_EQ(samples[i].slotPosition.y(), expected[i].slotY) << i;
            EXPECT_EQ(samples[i].position.x(), expected[i].x) << i;
            EXPECT_EQ(samples[i].position.y(), expected[i].y) << i;
            EXPECT_EQ(samples[i].down, expected[i].down) << i;
        }
    }

    TEST_F(AppRunnerTest, TermSignalEndsTheRunWithTheTerminateCallback)
    {
        Sdk::RunnerOptions options;
        options.frames = 100;
        options.beforeRefresh = [](uint64_t tick) {
            if (tick == 10)
                std::raise(SIGTERM);
        };
        EXPECT_EQ(run(options), 0);
        EXPECT_EQ(options.refreshesRun, 11u);
        EXPECT_EQ(zapk::callCount("zapk_Uninit"), 1u);
        EXPECT_TRUE(options.screenshotPath.empty());
    }

    TEST_F(AppRunnerTest, ScreenshotAfterItsFrameIsWrittenAsDrawn)
    {
        Sdk::RunnerOptions options;
        options.frames = 6;
        options.screenshotFrame = 4;
        // The capture reads the scene buffer the views drew into, which each view starts by
        // clearing to the background colour: one of the test's choosing.
        options.beforeRefresh = [](uint64_t) {
            GFXAdapter* gfx = Singletons::get() != nullptr ? Singletons::get()->getGFXAdapter() : nullptr;
            if (gfx != nullptr)
                gfx->setDefaultClearColor(Color(1.0f, 1.0f, 0.5f, 0.0f));
        };
        EXPECT_EQ(run(options), 0);
        EXPECT_EQ(options.framesRun, 6u);
        ASSERT_FALSE(options.screenshotPath.empty());

        // Not the 1334 x 750 pixels of the screen: the capture's own 800 x 600.
        const TYG::Test::JpegImage image = TYG::Test::readJpegFile(options.screenshotPath);
        ASSERT_TRUE(image.ok);
        ASSERT_EQ(image.width, 800u);
        ASSERT_EQ(image.height, 600u);
        const uint8_t expected[3] = {255, 128, 0};
        for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0, 0}, {400, 300}, {799, 599}})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(image.pixel(x, y)[channel], expected[channel], 4) << x << "," << y << " channel " << channel;
    }

    TEST_F(AppRunnerTest, TheContentServerOptionGivesTheEngineTheHostsNetwork)
    {
        // The options set process-wide records: put back whatever the cases end with.
        struct ResetNetwork
        {
            ~ResetNetwork()
            {
                DownloadSettings::get() = DownloadSettings();
                Sdk::Reachability::setStatus(Sdk::Reachability::kNotReachable);
            }
        } resetNetwork;
        TYG::Test::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        struct Case
        {
            std::vector<std::string> words;
            uint32_t connectionType; // what the booted engine's system adapter answers
        };
        const Case cases[] = {
            {{}, 0},
            {{"--content-server", server.url("/0006/dlc/")}, 1},
            {{"--content-server", "file:///no/such/folder/"}, 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.words.empty() ? "no server" : c.words[1]);
            std::vector<std::string> words = c.words;
            words.insert(words.begin(), "tyg_app");
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            ASSERT_EQ(Sdk::prepareApplicationOptions(static_cast<int>(argv.size()), argv.data()), 0);
            ApplicationFramework_iOS* framework = boot();
            ASSERT_NE(framework, nullptr);
            ASSERT_TRUE(framework->isReady());
            EXPECT_EQ(Singletons::get()->getSystemAdapter()->getNetworkConnectionType(), c.connectionType);
            shutdownEngine();
            AdapterRegistry::destroy();
        }
    }

    TEST_F(AppRunnerTest, MalformedOptionsAndScriptsAreRefused)
    {
        struct Case
        {
            std::vector<std::string> words;
            const char* message; // text the error holds
        };
        const std::string badTouch = writeScript("bad_touch.txt", "1 began 1 2 3\n2 pressed 1 2 3\n");
        const std::string shortTouch = writeScript("short_touch.txt", "1 began 1 2\n");
        const std::string badLife = writeScript("bad_life.txt", "10 sleep\n");
        const std::string negativeTick = writeScript("neg_life.txt", "-1 resign\n");
        const Case cases[] = {
            {{"--frames"}, "--frames"},
            {{"--frames", "ten"}, "--frames"},
            {{"--frames", "-5"}, "--frames"},
            {{"--frames", "10", "--screenshot-frame", "11"}, "beyond"},
            {{"--screen", "667x375"}, "--screen"},
            {{"--screen", "0x375@2"}, "--screen"},
            {{"--touch-script", badTouch}, "line 2"},
            {{"--touch-script", shortTouch}, "line 1"},
            {{"--touch-script", (m_root / "missing.txt").string()}, "cannot read"},
            {{"--lifecycle-script", badLife}, "line 1"},
            {{"--lifecycle-script", negativeTick}, "line 1"},
            {{"--state", ""}, "--state"},
            {{"--content-server", "ftp://example.org/"}, "--content-server"},
            {{"--fast"}, "unknown option"},
        };
        for (const Case& c : cases)
        {
            Sdk::RunnerOptions options;
            std::string error;
            EXPECT_FALSE(parse(c.words, options, error)) << c.words[0];
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }

        Sdk::RunnerOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--frames", "5", "--screen", "480x320@2", "--real-time", "--state", "/tmp/s"}, options, error))
            << error;
        EXPECT_EQ(options.frames, 5u);
        EXPECT_EQ(options.screenWidth, 480.0f);
        EXPECT_EQ(options.screenScale, 2.0f);
        EXPECT_TRUE(options.realTime);
        EXPECT_EQ(options.stateDir, "/tmp/s");

        // Through the application's entry: exit code 2, nothing run.
        std::string arg0 = "tyg_app", arg1 = "--touch-script", arg2 = badTouch;
        char* argv[] = {arg0.data(), arg1.data(), arg2.data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(Sdk::UIApplicationMain(3, argv, nullptr, "AppDelegate"), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("line 2"), std::string::npos);
        EXPECT_EQ(zapk::recordedCalls().size(), 0u);
        EXPECT_EQ(SystemAdapter::getptr(), nullptr);
    }

    TEST_F(AppRunnerTest, TheMapOptionReachesTheEnginesStartupOptionsUnchangedOrIsRefused)
    {
        // The text is process-wide: the cases leave none behind.
        struct ResetText
        {
            ~ResetText() { ApplicationFramework::setStartupOptionText(nullptr); }
        } resetText;
        struct Case
        {
            std::vector<std::string> words;
            const char* map; // what the engine reads under "map"; null: the option is refused
        };
        // The longest text an engine path holds, and the longest file name.
        const std::string longest = std::string(200, 'f') + "/" + std::string(54, 'm');
        const std::string longestName = "maps/" + std::string(64, 'n');
        const Case cases[] = {
            {{"--map", "world/maps/level.isc"}, "world/maps/level.isc"},
            {{}, ""}, // a run without the option gives the engine no text, whatever ran before
            {{"--map", "world/my maps/level.isc"}, "world/my maps/level.isc"},
            {{"--frames", "5", "--map", "a/b.isc", "--no-screenshot"}, "a/b.isc"},
            {{"--map", longest}, longest.c_str()},
            {{"--map", longestName}, longestName.c_str()},
            {{"--map", longest + "m"}, nullptr},
            {{"--map", longestName + "n"}, nullptr},
            {{"--map", "world/maps/my level.isc"}, nullptr}, // the engine's path would end the name at the space
            {{"--map", "world\\my level.isc"}, nullptr},
            {{"--map"}, nullptr},
            {{"--map", ""}, nullptr},
            {{"--map", "a.isc;nomap=1"}, nullptr},
            {{"--map", "a=b.isc"}, nullptr},
            {{"--map", "\"a.isc\""}, nullptr},
            {{"--map", " a.isc"}, nullptr},
            {{"--map", "a.isc "}, nullptr},
            {{"--map", "a\tb.isc"}, nullptr},
        };
        for (const Case& c : cases)
        {
            const std::string shown = c.words.size() > 1 ? c.words.back().substr(0, 40) : "no map";
            SCOPED_TRACE(shown);
            Sdk::RunnerOptions options;
            std::string error;
            const bool accepted = parse(c.words, options, error);
            std::vector<std::string> words = c.words;
            words.insert(words.begin(), "tyg_app");
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            if (c.map == nullptr)
            {
                EXPECT_FALSE(accepted);
                EXPECT_NE(error.find("--map"), std::string::npos) << error;
                testing::internal::CaptureStderr();
                EXPECT_EQ(Sdk::prepareApplicationOptions(static_cast<int>(argv.size()), argv.data()), 2);
                EXPECT_NE(testing::internal::GetCapturedStderr().find("[--map NAME]"), std::string::npos);
                continue;
            }
            ASSERT_TRUE(accepted) << error;
            EXPECT_EQ(options.map, c.map);
            ASSERT_EQ(Sdk::prepareApplicationOptions(static_cast<int>(argv.size()), argv.data()), 0);
            const std::string text = ApplicationFramework::getStartupOptionText();
            EXPECT_EQ(text, Sdk::startupOptionText(options));
            // Read back the way the framework's start-up reads it.
            CommandArgs args(String8("map"), String8(text.c_str()));
            String8 map;
            EXPECT_EQ(args.get(String8("map"), map), *c.map != 0);
            EXPECT_EQ(args.getCount(), *c.map != 0 ? 1u : 0u);
            EXPECT_EQ(std::string(map.cStr()), c.map);
        }
    }

    TEST_F(AppRunnerTest, AFailedBootExitsWithOneAtOnce)
    {
        // The window cannot open: the initialisation fails while the view's boot call returns.
        TYG::Test::TracingSystemAdapter::s_windowOpens = false;
        installTracingAdapters();
        testing::internal::CaptureStderr();
        const int result = runMain({"--frames", "3", "--no-screenshot"});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 1);
        EXPECT_NE(log.find("the engine did not boot"), std::string::npos) << log;
        EXPECT_EQ(getRunningFramework(), nullptr);

        // The same run with its options at hand: not one refresh was spent waiting for frames.
        installTracingAdapters();
        Sdk::RunnerOptions options;
        options.frames = 3;
        options.screenshotFrame = 0;
        uint64_t refreshes = 0;
        options.beforeRefresh = [&refreshes](uint64_t) { ++refreshes; };
        testing::internal::CaptureStderr();
        EXPECT_EQ(Sdk::runApplication(options, "AppDelegate"), 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(refreshes, 0u);
        EXPECT_EQ(options.framesRun, 0u);
    }

    TEST_F(AppRunnerTest, TheScreenshotFileKeepsTheTopOfTheFrameOnTop)
    {
        // The last thing drawn before the capture: top half red, bottom half blue.
        TYG::Test::TracingGFXAdapter::s_paintHalves = true;
        installTracingAdapters();
        Sdk::RunnerOptions options;
        options.frames = 2;
        EXPECT_EQ(Sdk::runApplication(options, "AppDelegate"), 0);
        ASSERT_FALSE(options.screenshotPath.empty());

        // The capture's own size, whatever the screen's.
        const TYG::Test::JpegImage image = TYG::Test::readJpegFile(options.screenshotPath);
        ASSERT_TRUE(image.ok);
        ASSERT_EQ(image.width, 800u);
        ASSERT_EQ(image.height, 600u);
        struct Sample
        {
            uint32_t y;
            uint8_t red, blue;
        };
        // Centres of the two halves, never the edge between them.
        const Sample samples[] = {{150, 255, 0}, {450, 0, 255}};
        for (const Sample& sample : samples)
            for (uint32_t x : {100u, 400u, 700u})
            {
                EXPECT_NEAR(image.pixel(x, sample.y)[0], sample.red, 4) << x << "," << sample.y;
                EXPECT_NEAR(image.pixel(x, sample.y)[2], sample.blue, 4) << x << "," << sample.y;
            }
    }
}
