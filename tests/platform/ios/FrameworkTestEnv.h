#pragma once

// Boots the iOS framework in a test: a fresh state folder and an empty data folder, the
// platform clock frozen and stepped by hand, and tracing stand-ins for the file manager, the
// system adapter and the graphics adapter, installed through the adapter registry under the
// names the start-up asks for.

#include "HangGuard.h"
#include "MemoryFileManager.h"
#include "ThreadNames.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/AdapterRegistry.h"
#include "application/DeviceInfo.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/thread/Thread.h"
#include "input/InputAdapter.h"
#include "input/TouchScreenAdapter_iOS.h"
#include "platform/ios/ApplicationFramework_iOS.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/sdk/Darwin/Clock.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TYG::Test
{
    /// What the stand-ins saw, in order. The engine's threads trace too (bundles): read it
    /// only while the engine is between frames or down.
    inline std::vector<std::string>& frameworkTrace()
    {
        static std::vector<std::string> trace;
        return trace;
    }

    inline std::mutex& frameworkTraceMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    inline void traceStep(const std::string& step)
    {
        std::lock_guard<std::mutex> lock(frameworkTraceMutex());
        frameworkTrace().push_back(step);
    }

    /// The steps of the main thread's stand-ins (system and graphics adapters).
    inline std::vector<std::string> frameSteps()
    {
        std::lock_guard<std::mutex> lock(frameworkTraceMutex());
        std::vector<std::string> out;
        for (const std::string& step : frameworkTrace())
            if (step.rfind("system.", 0) == 0 || step.rfind("gfx.", 0) == 0)
                out.push_back(step);
        return out;
    }

    inline void clearTrace()
    {
        std::lock_guard<std::mutex> lock(frameworkTraceMutex());
        frameworkTrace().clear();
    }

    class TracingFileManager : public MemoryFileManager
    {
    public:
        bool registerBundle(const Path& bundle, uint32_t, BundlePriority priority, const char*, uint32_t kind) override
        {
            traceStep("register " + std::string(bundle.getBasename()) + " " + std::to_string(priority) + " " +
                      std::to_string(kind));
            return true;
        }
        bool unregisterBundle(const Path& bundle) override
        {
            traceStep("unregister " + std::string(bundle.getBasename()));
            return true;
        }
    };

    class TracingSystemAdapter : public SystemAdapter_iOS
    {
    public:
        bool canUpdateGame() override
        {
            if (s_traceDetail)
                traceStep("system.canUpdateGame");
            return s_canUpdate;
        }
        void getLocalTime(LocalDateTime* out) override
        {
            if (s_traceDetail)
                traceStep("system.getLocalTime");
            SystemAdapter_iOS::getLocalTime(out);
        }
        void getTicks(uint64_t* out) override
        {
            if (s_traceDetail)
                traceStep("system.getTicks");
            SystemAdapter_iOS::getTicks(out);
        }
        void requestExit() override
        {
            traceStep("system.requestExit");
            SystemAdapter_iOS::requestExit();
        }
        void terminate() override { traceStep("system.terminate"); }
        void update(bool paused) override
        {
            traceStep("system.update");
            SystemAdapter_iOS::update(paused);
            if (std::exchange(s_fatalInUpdate, false))
                messageBox(String8("Fatal"), String8("in a frame"), 0, 0, true);
        }
        void present(uint32_t unused) override
        {
            traceStep("system.present");
            SystemAdapter_iOS::present(unused);
        }
        bool createWindow(uint32_t width, uint32_t height, uint32_t depth, uint32_t a, uint32_t b, bool fullscreen,
                          bool flag, const String8& title, bool waitVBL, const String8& shaders, bool visible) override
        {
            traceStep("system.createWindow");
            if (std::exchange(s_fatalInWindow, false))
                messageBox(String8("Fatal"), String8("at boot"), 0, 0, true);
            // From here on every touch that reaches the engine is seen, a touch held back
            // from before the boot included.
            if (s_touchObserver != nullptr)
                if (InputAdapter* input = Singletons::get()->getInputAdapter())
                    input->setTouchScreenAdapter(s_touchObserver);
            return s_windowOpens &&
                   SystemAdapter_iOS::createWindow(width, height, depth, a, b, fullscreen, flag, title, waitVBL, shaders, visible);
        }

        static inline bool s_canUpdate = true;
        static inline bool s_windowOpens = true;
        static inline bool s_fatalInUpdate = false; // the next update raises a fatal message box
        static inline bool s_fatalInWindow = false;
        // Also the frame's finer calls: canUpdateGame and the like here, the graphics adapter's
        // view calls and the framework's own steps (TracingFramework).
        static inline bool s_traceDetail = false;
        // Attached to the input adapter as the window opens (not owned; the test detaches it).
        static inline TouchScreenAdapter_iOS* s_touchObserver = nullptr;
    };

    class TracingGFXAdapter : public GFXAdapter_OpenGLES2
    {
    public:
        void update(float dt) override
        {
            traceStep("gfx.update");
            GFXAdapter_OpenGLES2::update(dt);
        }
        void endDisplay() override
        {
            traceStep("gfx.endDisplay");
            if (s_paintHalves)
                paintHalves();
            GFXAdapter_OpenGLES2::endDisplay();
        }
        void prepareView() override
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep("gfx.prepareView");
            GFXAdapter_OpenGLES2::prepareView();
        }
        void endViewDraw() override
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep("gfx.endViewDraw");
            GFXAdapter_OpenGLES2::endViewDraw();
        }
        void beginView(View* view) override
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep("gfx.beginView");
            GFXAdapter_OpenGLES2::beginView(view);
        }
        void endView(View* view) override
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep("gfx.endView");
            GFXAdapter_OpenGLES2::endView(view);
        }
        void onFrameEnd() override
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep("gfx.onFrameEnd");
            GFXAdapter_OpenGLES2::onFrameEnd();
        }

        /// The frame's top half red and its bottom half blue, painted into the scene buffer last
        /// before a capture.
        static inline bool s_paintHalves = false;

    private:
        void paintHalves()
        {
            const GLsizei width = static_cast<GLsizei>(getWindowWidth());
            const GLsizei half = static_cast<GLsizei>(getWindowHeight() / 2);
            // GL's rows go up from the bottom: the upper scissor is the top of the picture.
            bindMainRenderBuffers();
            // The next frame's start sends both again whatever the caches hold.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, half, width, half);
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glScissor(0, 0, width, half);
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    };

    /// The framework's own frame and shut-down steps traced as "fw.<name>" while the system
    /// adapter traces its finer calls.
    class TracingFramework : public ApplicationFramework_iOS
    {
    public:
        void updateNetworkServices() override
        {
            trace("fw.updateNetworkServices");
            ApplicationFramework_iOS::updateNetworkServices();
        }
        void postGameUpdate(float step) override
        {
            s_lastStep = step;
            trace("fw.postGameUpdate");
            ApplicationFramework_iOS::postGameUpdate(step);
        }
        void draw() override
        {
            trace("fw.draw");
            ApplicationFramework_iOS::draw();
        }
        void drawView() override
        {
            trace("fw.drawView");
            ApplicationFramework_iOS::drawView();
        }
        void drawViewContent(View* view) override
        {
            trace("fw.drawViewContent");
            ApplicationFramework_iOS::drawViewContent(view);
        }
        void present() override
        {
            trace("fw.present");
            ApplicationFramework_iOS::present();
        }
        bool shouldExit() override
        {
            trace("fw.shouldExit");
            return ApplicationFramework_iOS::shouldExit();
        }
        /// The shut-down's step between the stop of the worker threads and the game's end.
        void beforeGameShutdown() override
        {
            trace("fw.beforeGameShutdown");
            ApplicationFramework_iOS::beforeGameShutdown();
        }

        /// The game step of the last frame that updated the game.
        static inline float s_lastStep = -1.0f;

    private:
        static void trace(const char* step)
        {
            if (TracingSystemAdapter::s_traceDetail)
                traceStep(step);
        }
    };


    /// Threads the engine started and still runs (it names every thread it starts).
    inline size_t countEngineThreads()
    {
        return countNamedThreads();
    }

    /// The engine's thread count once it has come down to at most expected. A kept thread is
    /// detached: it signals its end, then the system takes a moment to remove it, so the count
    /// is polled (for at most 10 s) rather than read once. The count taken before a test may
    /// still hold such a thread of the test before: compare with at most, not equal.
    inline size_t countEngineThreadsOnceEnded(size_t expected)
    {
        size_t count = countEngineThreads();
        for (int wait = 0; wait < 10000 && count > expected; ++wait)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            count = countEngineThreads();
        }
        return count;
    }

    class FrameworkTest : public ::testing::Test
    {
    protected:
        static constexpr double kStartSeconds = 5000.0;
        static constexpr double kFramePeriod = 1.0 / 30.0;

        void SetUp() override
        {
            clearTrace();
            TracingSystemAdapter::s_canUpdate = true;
            TracingSystemAdapter::s_windowOpens = true;
            TracingSystemAdapter::s_fatalInUpdate = false;
            TracingSystemAdapter::s_fatalInWindow = false;
            TracingSystemAdapter::s_traceDetail = false;
            TracingSystemAdapter::s_touchObserver = nullptr;
            TracingGFXAdapter::s_paintHalves = false;
            m_root = std::filesystem::temp_directory_path() / ("tyg_framework_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_root / "data");
            ::setenv("TYG_DATA_DIR", (m_root / "data").c_str(), 1);
            ::setenv("TYG_STATE_DIR", (m_root / "state").c_str(), 1);
            DeviceInfo& device = getPlatformDeviceInfo();
            ASSERT_TRUE(device.setupFromEnvironment());
            ASSERT_TRUE(setHomeFolder((m_root / "state").c_str()));
            Sdk::Clock::setMonotonicSeconds(kStartSeconds);
            m_threadsBefore = countEngineThreads();
        }

        void TearDown() override
        {
            shutdownEngine();
            AdapterRegistry::destroy();
            AdapterRegistry::setRequestObserver(nullptr);
            Singletons::setStepObserver(nullptr);
            Thread::setEndObserver(nullptr);
            TracingSystemAdapter::s_touchObserver = nullptr;
            Sdk::Clock::reset();
            ::unsetenv("TYG_DATA_DIR");
            ::unsetenv("TYG_STATE_DIR");
            resetDeviceDetection();
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }

        /// The registry the start-up will find, with the tracing stand-ins under the names it asks for.
        static void installTracingAdapters()
        {
            AdapterRegistry* registry = AdapterRegistry::createInstance();
            ASSERT_NE(registry, nullptr);
            registry->registerCreator("FileManager_TYG", [] {
                Singletons::get()->setFileManager(new (MemoryId::ID_MANAGERS) TracingFileManager(), true);
            });
            registry->registerCreator("SystemAdapter_iOS", [] {
                Singletons::get()->setSystemAdapter(new (MemoryId::ID_MANAGERS) TracingSystemAdapter(), true);
            });
            registry->registerCreator("GFXAdapter_OpenGLES2", [] {
                Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) TracingGFXAdapter(), true);
            });
        }

        /// Boots with the tracing stand-ins; the framework is taken over by the glue.
        ApplicationFramework_iOS* boot(ApplicationFramework_iOS* framework = nullptr)
        {
            if (framework == nullptr)
                framework = new ApplicationFramework_iOS();
            installTracingAdapters();
            bootFramework(framework);
            return getRunningFramework();
        }

        /// One display-link frame, one frame period after the last.
        static void runFrame()
        {
            Sdk::Clock::advanceMonotonic(kFramePeriod);
            beginFrame();
            if (updateFrame() != 0)
                afterPresent();
        }

        std::filesystem::path m_root;
        size_t m_threadsBefore = 0;
    };
}
