#include "FrameworkTestEnv.h"
#include "HeadlessHost.h"

#include "animation/AnimManager.h"
#include "application/ApplicationFramework.h"
#include "application/Config.h"
#include "core/string/CommandArgs.h"
#include "files/resource/StartupSteps.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "game_management/CheatManager.h"
#include "render/GFXAdapter.h"
#include "render/View.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "ui/UIMenuManager.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
    using namespace TYG;
    using TYG::Test::frameworkTrace;
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingSystemAdapter;

    std::vector<std::pair<std::string, uint32_t>> s_requests;

    void recordRequest(const String8& name, uint32_t mask)
    {
        s_requests.emplace_back(name.cStr(), mask);
    }

    std::vector<std::string> traceWithPrefix(const char* prefix)
    {
        std::lock_guard<std::mutex> lock(TYG::Test::frameworkTraceMutex());
        std::vector<std::string> out;
        for (const std::string& step : frameworkTrace())
            if (step.rfind(prefix, 0) == 0)
                out.push_back(step);
        return out;
    }

    uint32_t floatBits(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }

    TEST_F(FrameworkTest, BootRequestsTheAdaptersAndBundlesInOrderAndTitlesTheWindow)
    {
        s_requests.clear();
        AdapterRegistry::setRequestObserver(&recordRequest);
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());

        const std::vector<std::pair<std::string, uint32_t>> expectedRequests = {
            {"TCPAdapter_TYG", 3815},
            {"NetworkServices", 3911},
            {"FileManager_TYG", 4087},
            {"RewardAdapter_win", 1},
            {"RewardAdapter_x360", 2},
            {"RewardAdapter_Durango", 256},
            {"RewardAdapter_PS3", 4},
            {"RewardAdapter_Orbis", 512},
            {"RewardAdapter_iOS", 1024},
            {"Adapter_CrossPromotion_win", 1},
            {"Adapter_CrossPromotion_Android", 2048},
            {"Adapter_CrossPromotion_iOS", 1024},
            {"GFXAdapter_OpenGLES2", 1024},
            {"SystemAdapter_iOS", 1024},
            {"Adapter_Savegame", 4087},
            {"Adapter_WWISE", 4055},
        };
        EXPECT_EQ(s_requests, expectedRequests);

        const std::vector<std::string> expectedBundles = {
            "register patch 4 0",    "register bundle 1 2",   "register maps_ep1 1 2",
            "register maps_ep2 2 2", "register maps_ep3 2 2", "register maps_ep4 2 2",
        };
        // The start-up's own bundles come first; the preload thread may add its list's later.
        std::vector<std::string> registered = traceWithPrefix("register ");
        registered.resize(std::min(registered.size(), expectedBundles.size()));
        EXPECT_EQ(registered, expectedBundles);

        Singletons* singletons = Singletons::get();
        ASSERT_NE(singletons, nullptr);
        EXPECT_STREQ(singletons->getConfig().m_windowTitle.cStr(), "Hel Loom Framework - OpenGLES2  - BETA (Q4Q) - Port 0");
        EXPECT_NE(singletons->getTRCManagerAdapter(), nullptr) << "the game's system-message adapter is made directly";
        EXPECT_NE(singletons->getGameInterface(), nullptr);
        EXPECT_NE(singletons->getCheatManager(), nullptr);
        // The iOS adapters put the device's screen into the configuration before the window opens.
        EXPECT_EQ(singletons->getConfig().m_windowWidth, static_cast<int32_t>(getPlatformDeviceInfo().getScreenWidth()));
    }

    TEST_F(FrameworkTest, ThreeHundredFramesAdvanceByExactlyOneThirtiethEach)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        Singletons* singletons = Singletons::get();
        const float averageBefore = 1.0f / singletons->getTargetFps();

        float expectedTime = 0.0f;
        for (int frame = 1; frame <= 300; ++frame)
        {
            runFrame();
            expectedTime += 1.0f / 30.0f;
            ASSERT_EQ(floatBits(singletons->getDt()), 0x3D088889u) << frame;
            if (frame <= 64)
                ASSERT_EQ(singletons->getAverageFrameTime(), averageBefore) << frame;
            else
            {
                // Every duration was one period of the clock: 33333 or 33334 microseconds, a
                // 64th of which (520) fills each ring entry.
                ASSERT_FLOAT_EQ(singletons->getAverageFrameTime(), static_cast<float>(64.0 * 520 / 1000000.0)) << frame;
            }
        }
        EXPECT_EQ(singletons->getFrameCounter(), 300u);
        EXPECT_EQ(floatBits(singletons->getGameTime()), floatBits(expectedTime));
        EXPECT_EQ(framework->getFrameTimer().ringCount, 64u);
    }

    TEST_F(FrameworkTest, DeferredStartupStepsRunAtTheStartOfTheFirstFrameOnly)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        UIMenuManager* menus = Singletons::get()->getUIMenuManager();
        ASSERT_NE(menus, nullptr);
        EXPECT_EQ(getStartupStep(), 0u);
        EXPECT_EQ(menus->getMenuWorldLoads(), 0u);
        runFrame();
        EXPECT_EQ(getStartupStep(), 5u);
        EXPECT_EQ(menus->getMenuWorldLoads(), 1u);
        runFrame();
        EXPECT_EQ(getStartupStep(), 5u);
        EXPECT_EQ(menus->getMenuWorldLoads(), 1u);
    }

    TEST_F(FrameworkTest, FrameTimingTreatsStallsAndLateSchedules)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        const ApplicationFramework::FrameTimer& timer = framework->getFrameTimer();
        ASSERT_GT(timer.ticksPerFrame, 0);

        // A frame lasting ten periods enters the ring as one period.
        Sdk::Clock::advanceMonotonic(10.0 * static_cast<double>(timer.ticksPerFrame) / 1e6);
        framework->updateFrameTiming();
        EXPECT_EQ(timer.frameTicks[0], timer.ticksPerFrame >> 6);
        // That schedule had fallen behind: it restarted from the current tick.
        EXPECT_EQ(timer.nextFrameTicks, timer.nowTicks + timer.ticksPerFrame);

        // On time: the schedule just moves on by one period.
        const int64_t scheduled = timer.nextFrameTicks;
        Sdk::Clock::advanceMonotonic(static_cast<double>(timer.ticksPerFrame) / 1e6);
        framework->updateFrameTiming();
        EXPECT_EQ(timer.nextFrameTicks, scheduled + timer.ticksPerFrame);
        EXPECT_EQ(timer.ringCount, 2u);
    }

    TEST_F(FrameworkTest, FrameRunsInOrderAndHonoursSkipAndExit)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        SystemAdapter* system = Singletons::get()->getSystemAdapter();
        ASSERT_NE(system, nullptr);

        TYG::Test::clearTrace();
        runFrame();
        const std::vector<std::string> drawn = {"system.update", "gfx.update", "gfx.endDisplay", "system.present"};
        EXPECT_EQ(TYG::Test::frameSteps(), drawn);

        // A skipped rendering neither draws nor presents, and the flag is clear again afterwards.
        TYG::Test::clearTrace();
        system->setSkipNextRendering(true);
        runFrame();
        EXPECT_EQ(TYG::Test::frameSteps(), std::vector<std::string>{"system.update"});
        EXPECT_FALSE(system->isSkipNextRendering());

        // A frame the system adapter holds back still counts no game step.
        const uint32_t frames = Singletons::get()->getFrameCounter();
        TracingSystemAdapter::s_canUpdate = false;
        TYG::Test::clearTrace();
        runFrame();
        EXPECT_EQ(TYG::Test::frameSteps(), std::vector<std::string>{"system.update"});
        EXPECT_EQ(Singletons::get()->getFrameCounter(), frames);
        TracingSystemAdapter::s_canUpdate = true;

        // After the exit request nothing is drawn, but the frame still presents.
        requestExit();
        EXPECT_TRUE(framework->isExitRequested());
        TYG::Test::clearTrace();
        runFrame();
        const std::vector<std::string> presentedOnly = {"system.update", "system.present"};
        EXPECT_EQ(TYG::Test::frameSteps(), presentedOnly);
    }

    TEST_F(FrameworkTest, PausedCheatsStopTheGameStepButNotGameTime)
    {
        ApplicationFramework_iOS* framework = boot(new TYG::Test::TracingFramework());
        ASSERT_NE(framework, nullptr);
        Singletons* singletons = Singletons::get();
        CheatManager* cheats = singletons->getCheatManager();
        ASSERT_NE(cheats, nullptr);
        cheats->setPause(true);
        cheats->setTimeScale(0.5f);
        runFrame();
        EXPECT_EQ(TYG::Test::TracingFramework::s_lastStep, 0.0f);
        runFrame();
        EXPECT_EQ(floatBits(singletons->getDt()), 0x3D088889u);
        EXPECT_EQ(singletons->getGameTime(), 1.0f / 30.0f + 1.0f / 30.0f);
        cheats->setPauseStep(true);
        runFrame();
        EXPECT_FALSE(cheats->getPauseStep()) << "a single step lasts one frame";
        EXPECT_EQ(TYG::Test::TracingFramework::s_lastStep, 1.0f / 30.0f * 0.5f) << "one step, times the time scale";
        runFrame();
        EXPECT_EQ(TYG::Test::TracingFramework::s_lastStep, 0.0f) << "held again";
        cheats->setPause(false);
        cheats->setTimeScale(1.0f);
    }

    TEST_F(FrameworkTest, ShutdownGoesInItsOrderAndLeavesNoEngineThread)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame();
        EXPECT_GT(TYG::Test::countEngineThreads(), m_threadsBefore) << "the engine runs its threads";

        Singletons::setStepObserver([](const char* member, bool created) {
            if (!created)
                TYG::Test::traceStep(std::string("delete ") + member);
        });
        TYG::Test::clearTrace();
        requestExit();
        shutdownEngine();
        Singletons::setStepObserver(nullptr);

        EXPECT_EQ(getRunningFramework(), nullptr);
        EXPECT_EQ(Singletons::get(), nullptr);
        EXPECT_LE(TYG::Test::countEngineThreadsOnceEnded(m_threadsBefore), m_threadsBefore);

        const std::vector<std::string>& steps = frameworkTrace();
        auto at = [&](const std::string& step) {
            return std::find(steps.begin(), steps.end(), step) - steps.begin();
        };
        const std::vector<std::string> documented = {
            "system.requestExit", "system.terminate", "unregister patch",   "unregister fulllogic",
            "unregister bundle",  "unregister maps_ep1", "unregister maps_ep2", "unregister maps_ep3",
            "unregister maps_ep4", "delete worldManager", "delete gameInterface", "delete fileManager",
            "delete systemAdapter",
        };
        for (size_t i = 0; i < documented.size(); ++i)
        {
            ASSERT_LT(at(documented[i]), static_cast<long>(steps.size())) << documented[i];
            if (i > 0)
            {
                EXPECT_LT(at(documented[i - 1]), at(documented[i])) << documented[i - 1] << " before " << documented[i];
            }
        }
    }

    TEST_F(FrameworkTest, DestroyWithoutABootTouchesNothing)
    {
        ApplicationFramework_iOS framework;
        framework.destroy();
        framework.destroy();
        EXPECT_FALSE(framework.isReady());
        EXPECT_TRUE(frameworkTrace().empty());
    }

    class RefusingFramework : public ApplicationFramework_iOS
    {
    public:
        bool readOptions(CommandArgs&) override { return false; }
    };

    TEST_F(FrameworkTest, AFailedBootLogsRunsNoFrameAndFails)
    {
        struct Case
        {
            const char* name;
            bool refuseOptions;
            bool windowOpens;
        };
        const Case cases[] = {{"options refused", true, true}, {"window refused", false, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            TracingSystemAdapter::s_windowOpens = c.windowOpens;
            installTracingAdapters();
            HeadlessRun run;
            run.frames = 5;
            testing::internal::CaptureStderr();
            const int result = runHeadless(run, c.refuseOptions ? new RefusingFramework() : new ApplicationFramework_iOS());
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(result, 0);
            EXPECT_EQ(run.framesRun, 0u);
            EXPECT_NE(log.find("Boot failed"), std::string::npos) << log;
            EXPECT_EQ(getRunningFramework(), nullptr);
            EXPECT_EQ(Singletons::get(), nullptr);
            EXPECT_LE(TYG::Test::countEngineThreadsOnceEnded(m_threadsBefore), m_threadsBefore);
            AdapterRegistry::destroy();
        }
    }

    TEST_F(FrameworkTest, HeadlessRunWritesTheScreenshotOfTheLastFrame)
    {
        // The capture reads the screen back through GL: a context and a screen of the device's size.
        ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        std::unique_ptr<Sdk::EAGLContext> context(Sdk::EAGLContext::initWithAPI(Sdk::EAGLRenderingAPI::OpenGLES2));
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(Sdk::EAGLContext::setCurrentContext(context.get()));
        const DeviceInfo& device = getPlatformDeviceInfo();
        GLuint framebuffer = 0;
        GLuint renderbuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, static_cast<GLsizei>(device.getScreenWidth()),
                              static_cast<GLsizei>(device.getScreenHeight()));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        GFXAdapter_OpenGLES2::setScreenFramebuffer(framebuffer);
        struct Release
        {
            GLuint framebuffer, renderbuffer;
            ~Release()
            {
                GFXAdapter_OpenGLES2::setScreenFramebuffer(0);
                glDeleteFramebuffers(1, &framebuffer);
                glDeleteRenderbuffers(1, &renderbuffer);
                Sdk::EAGLContext::setCurrentContext(nullptr);
            }
        } release{framebuffer, renderbuffer};

        HeadlessRun run;
        run.frames = 3;
        ASSERT_EQ(runHeadless(run), 0);
        EXPECT_EQ(run.framesRun, 3u);
        ASSERT_FALSE(run.screenshotPath.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(run.screenshotPath));
        EXPECT_NE(run.screenshotPath.find("/Library/Application Support/tempscreenShot.jpg"), std::string::npos);
        EXPECT_GT(std::filesystem::file_size(run.screenshotPath), 100u);
    }

    TEST_F(FrameworkTest, StartLanguageFromTheOption)
    {
        ApplicationFramework_iOS framework;
        struct Case
        {
            const char* options;
            uint32_t language;
        };
        const Case cases[] = {
            {"", 18}, {"language=5", 5}, {"language=40", 18}, {"language=-1", 18}, {"language=Klingon", 0}, {"language=fr-FR", 1},
        };
        for (const Case& c : cases)
        {
            CommandArgs options(String8("map"), String8(c.options));
            options.parse();
            EXPECT_EQ(framework.getStartLanguage(options), c.language) << c.options;
        }
    }

    TEST(BuildVersionString, WithoutAChangeListNumber)
    {
        EXPECT_STREQ(buildVersionString().cStr(), " - BETA (Q4Q)");
    }

    TEST(FrameworkStartupStep, DeferredStepsAskForStepThreeOnly)
    {
        for (uint32_t step = 0; step < 5; ++step)
            EXPECT_TRUE(frameworkStartupStep(step)) << step;
        EXPECT_FALSE(frameworkStartupStep(5));
        EXPECT_FALSE(frameworkStartupStep(6));
    }
}

#include "files/dlc/DlcManagerMobile.h"

namespace
{
    using namespace TYG;
    using TYG::Test::FrameworkTest;

    // The quick path frees nothing on purpose (the process ends next): it runs in a child
    // process so that the leak check of the test program is not about it.
    TEST_F(FrameworkTest, QuickShutdownStopsActivityAndDeletesNothing)
    {
        // Earlier tests leave the GL driver's threads running: the child starts the program
        // afresh rather than fork them (ThreadSanitizer refuses a threaded fork).
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                ApplicationFramework_iOS* framework = boot();
                if (framework == nullptr || !framework->isReady())
                    std::_Exit(2);
                runFrame();
                Singletons* singletons = Singletons::get();
                DlcManagerMobile* dlc = singletons->getDlcManager();
                if (dlc == nullptr || !dlc->isThreadRunning())
                    std::_Exit(3);
                framework->setQuickShutdown(true);
                framework->destroy();
                // Left in place, its scan thread told to stop without waiting for it.
                const bool stopped = !singletons->isInitialised() && singletons->getDlcManager() == dlc &&
                                     !dlc->isThreadRunning();
                std::_Exit(stopped ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

#include "adapters/iOS/FatalAlert.h"
#include "core/thread/TaskManager.h"
#include "platform/sdk/UIKit/UIAlertView.h"

namespace
{
    using namespace TYG;
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingSystemAdapter;

    uint32_t raiseFatalBoxInTask(void*)
    {
        return SystemAdapter::getptr()->messageBox(String8("Fatal"), String8("in a worker"), 0, 0, true);
    }

    TEST_F(FrameworkTest, ShutdownLetsAWorkerHeldInAFatalBoxEndAndLeavesNoEngineThread)
    {
        Sdk::UIAlertView::reset();
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        auto* system = dynamic_cast<SystemAdapter_iOS*>(SystemAdapter::getptr());
        ASSERT_NE(system, nullptr);
        TaskManager* tasks = TaskManager::get();
        ASSERT_NE(tasks, nullptr);
        ASSERT_TRUE(tasks->hasWorker());

        // The frame hands the task to the "taskManager" thread, which stays in the box.
        ASSERT_TRUE(tasks->addTask(&raiseFatalBoxInTask, nullptr, nullptr, "fatal"));
        runFrame();
        const FatalAlert* alert = system->getFatalAlert();
        for (int wait = 0; wait < 10000 && alert->getBlockedThreadCount() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(alert->getBlockedThreadCount(), 1u);
        runFrame();
        EXPECT_EQ(Sdk::UIAlertView::shownAlerts().size(), 1u) << "the main thread shows the worker's box";

        {
            TYG::Test::HangGuard guard("the shut-down with a worker in a fatal box");
            requestExit();
            shutdownEngine();
        }
        EXPECT_EQ(getRunningFramework(), nullptr);
        EXPECT_EQ(Singletons::get(), nullptr);
        EXPECT_LE(TYG::Test::countEngineThreadsOnceEnded(m_threadsBefore), m_threadsBefore);
        Sdk::UIAlertView::reset();
    }

    void traceThreadEnd(const char* name)
    {
        TYG::Test::traceStep(std::string("end ") + name);
    }

    TEST_F(FrameworkTest, ShutdownStopsTheEngineThreadsInTheirOrder)
    {
        ApplicationFramework_iOS* framework = boot(new TYG::Test::TracingFramework());
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame();

        // Each thread's end is recorded by the thread itself as its entry returns.
        Thread::setEndObserver(&traceThreadEnd);
        Singletons::setStepObserver([](const char* member, bool created) {
            if (!created)
                TYG::Test::traceStep(std::string("delete ") + member);
        });
        TracingSystemAdapter::s_traceDetail = true;
        TYG::Test::clearTrace();
        requestExit();
        shutdownEngine();
        TracingSystemAdapter::s_traceDetail = false;
        Thread::setEndObserver(nullptr);
        Singletons::setStepObserver(nullptr);

        const std::vector<std::string> steps = [] {
            std::lock_guard<std::mutex> lock(TYG::Test::frameworkTraceMutex());
            return TYG::Test::frameworkTrace();
        }();
        std::string dump;
        for (const std::string& step : steps)
            dump += step + "\n";
        auto at = [&](const std::string& step) {
            return static_cast<size_t>(std::find(steps.begin(), steps.end(), step) - steps.begin());
        };
        // Only orders the shut-down guarantees: a thread joined (or waited for) before the next
        // step, and a thread that is asked to stop only after another has ended.
        struct Order
        {
            const char* before;
            const char* after;
        };
        const Order orders[] = {
            {"system.requestExit", "end ResourceManager_Run"},
            // The loader, task and download threads go right after the resource thread and
            // before the worlds, the game and the managers they read.
            {"end ResourceManager_Run", "end runWorldLogicLoader"},
            {"end runWorldLogicLoader", "end taskManager"},
            {"end taskManager", "end Dlc Manager"},
            {"end taskManager", "fw.beforeGameShutdown"},
            {"fw.beforeGameShutdown", "system.terminate"},
            // Then the decompression thread, then the preload thread with its manager.
            {"system.terminate", "end Uncompression"},
            {"end Uncompression", "end runPreLoadManager"},
            {"end Uncompression", "unregister patch"},
            {"end Dlc Manager", "delete dlcManager"},
            {"end runPreLoadManager", "delete threadManager"},
        };
        for (const Order& order : orders)
        {
            ASSERT_LT(at(order.before), steps.size()) << order.before << " missing from\n" << dump;
            ASSERT_LT(at(order.after), steps.size()) << order.after << " missing from\n" << dump;
            EXPECT_LT(at(order.before), at(order.after)) << order.before << " before " << order.after << " in\n" << dump;
        }
    }

    TEST_F(FrameworkTest, FrameUpdatesAndDrawsInItsOrder)
    {
        ApplicationFramework_iOS* framework = boot(new TYG::Test::TracingFramework());
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame(); // the deferred start-up steps run once, in the first frame

        TracingSystemAdapter::s_traceDetail = true;
        TYG::Test::clearTrace();
        runFrame();
        TracingSystemAdapter::s_traceDetail = false;
        std::vector<std::string> steps;
        {
            std::lock_guard<std::mutex> lock(TYG::Test::frameworkTraceMutex());
            for (const std::string& step : TYG::Test::frameworkTrace())
                if (step.rfind("system.", 0) == 0 || step.rfind("gfx.", 0) == 0 || step.rfind("fw.", 0) == 0)
                    steps.push_back(step);
        }
        const std::vector<std::string> expected = {
            "system.getTicks",          // the frame timing
            "system.update",            // the controllers
            "system.canUpdateGame",     // may the game step run
            "system.getLocalTime",      // the game step begins
            "fw.updateNetworkServices", //
            "fw.postGameUpdate",        // after the game and its worlds
            "fw.draw",                  //
            "gfx.update",               //
            "fw.drawView",              // the main view, the only active one
            "gfx.prepareView",          //
            "fw.drawViewContent",       //
            "gfx.beginView",            //
            "gfx.endView",              //
            "gfx.endViewDraw",          //
            "gfx.endDisplay",           //
            "fw.present",               //
            "system.present",           //
            "gfx.onFrameEnd",           // after the frame's services
            "fw.shouldExit",            //
        };
        EXPECT_EQ(steps, expected);
    }

    /// What the frame had done when the animation manager swapped the frame data.
    struct SwapMoment
    {
        float metronomePosition = -1.0f;
        uint32_t audioUpdates = 0;
    };
    SwapMoment s_swapMoment;

    // The animation manager's steps in one frame: the swap after the metronome and before the
    // audio, the batch reset before the world's draw step and the build at its end, both view
    // steps before the view's passes.
    TEST_F(FrameworkTest, AnimationStepsRunWhereTheFrameNeedsThem)
    {
        ApplicationFramework_iOS* framework = boot(new TYG::Test::TracingFramework());
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame(); // the deferred start-up steps run once, in the first frame
        Singletons* singletons = Singletons::get();
        MetronomeManager* metronomes = singletons->getMetronomeManager();
        Adapter_AudioMiddleware* audio = singletons->getAdapter_AudioMiddleware();
        ASSERT_NE(metronomes, nullptr);
        ASSERT_NE(audio, nullptr);
        const float metronomeBefore = metronomes->getMetronome(METRONOME_0)->getPosition();
        const uint32_t audioBefore = audio->getCallCounts().update;

        s_swapMoment = SwapMoment();
        AnimManager::setStepObserver([](const char* step) {
            TYG::Test::traceStep(std::string("anim.") + step);
            if (std::strcmp(step, "processAnimSyncro") != 0)
                return;
            Singletons* record = Singletons::get();
            s_swapMoment.metronomePosition = record->getMetronomeManager()->getMetronome(METRONOME_0)->getPosition();
            s_swapMoment.audioUpdates = record->getAdapter_AudioMiddleware()->getCallCounts().update;
        });
        TracingSystemAdapter::s_traceDetail = true;
        TYG::Test::clearTrace();
        runFrame();
        TracingSystemAdapter::s_traceDetail = false;
        AnimManager::setStepObserver(nullptr);

        std::vector<std::string> steps;
        {
            std::lock_guard<std::mutex> lock(TYG::Test::frameworkTraceMutex());
            for (const std::string& step : TYG::Test::frameworkTrace())
                if (step.rfind("anim.", 0) == 0 || step.rfind("gfx.", 0) == 0 || step.rfind("fw.", 0) == 0)
                    steps.push_back(step);
        }
        const std::vector<std::string> expected = {
            "fw.updateNetworkServices", //
            "fw.postGameUpdate",        // the game update is over
            "anim.processAnimSyncro",   // metronome and audio: below
            "fw.draw",                  //
            "gfx.update",               //
            "anim.resetAMV",            // before the world's draw step ...
            "anim.updateAMV",           // ... and at its end
            "fw.drawView",              //
            "gfx.prepareView",          //
            "fw.drawViewContent",       //
            "anim.drawAMV",             //
            "anim.drawAMV2D",           //
            "gfx.beginView",            // the view's passes
            "gfx.endView",              //
            "gfx.endViewDraw",          //
            "gfx.endDisplay",           //
            "fw.present",               //
            "gfx.onFrameEnd",           //
            "fw.shouldExit",            //
        };
        EXPECT_EQ(steps, expected);

        const float metronomeAfter = metronomes->getMetronome(METRONOME_0)->getPosition();
        EXPECT_NE(metronomeAfter, metronomeBefore) << "the metronome plays";
        EXPECT_EQ(s_swapMoment.metronomePosition, metronomeAfter) << "the swap follows the metronome's update";
        EXPECT_EQ(audio->getCallCounts().update, audioBefore + 1);
        EXPECT_EQ(s_swapMoment.audioUpdates, audioBefore) << "the swap precedes the audio update";
    }

    TEST_F(FrameworkTest, EachFrameCountsTheDelayedBufferReleasesDown)
    {
        ASSERT_NE(boot(), nullptr);
        GFXAdapter* gfx = Singletons::get()->getGFXAdapter();
        ASSERT_NE(gfx, nullptr);
        GFXAdapter_VertexBufferManager& buffers = gfx->getVertexBufferManager();
        gfx->removeVertexBufferDelay(gfx->createVertexBuffer(4, 7, 24, false, 0), 2);
        gfx->removeIndexBufferDelay(gfx->createIndexBuffer(6, false), 0);

        runFrame();
        EXPECT_EQ(buffers.getPendingReleaseCount(), 1u) << "the index buffer goes at the first frame";
        runFrame();
        EXPECT_EQ(buffers.getPendingReleaseCount(), 1u);
        runFrame();
        EXPECT_EQ(buffers.getPendingReleaseCount(), 0u) << "a delay of 2 goes at the third frame";
    }
}
