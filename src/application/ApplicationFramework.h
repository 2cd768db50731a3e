#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class CommandArgs;
    class IEventForwarder;
    class Path;
    class Singletons;
    class View;

    /// The engine's application object: brings the engine up once, runs one frame at a time on
    /// the main thread and takes the engine down. Platforms derive from it to name their
    /// adapters and to add their frame hooks.
    class ApplicationFramework
    {
    public:
        /// The frame measurement. Ticks are the system adapter's timer ticks.
        struct FrameTimer
        {
            static constexpr uint32_t kRingSize = 64;
            static constexpr int64_t kResumFrames = 600;

            int64_t ticksPerSecond = 0;
            int64_t ticksPerSecondCopy = 0; // the average divides by this one
            int64_t startTicks = 0;
            int64_t nextFrameTicks = 0;
            int64_t lastFrameTicks = 0;
            float targetFps = 0.0f;
            int64_t ticksPerFrame = 0;
            int64_t lateLimitTicks = 0;  // two frames behind: the schedule restarts from now
            int64_t frameTicks[kRingSize] = {}; // each a 64th of a frame's duration
            uint32_t ringIndex = 0;      // next entry to overwrite once the ring is full
            uint32_t ringCount = 0;
            int64_t ringSum = 0;         // the mean of the last 64 durations, in ticks
            int64_t resumCountdown = 0;  // frames before the sum is recomputed from the ring
            float averageFrameTime = 0.0f; // seconds; 0 until the ring is full
            int64_t nowTicks = 0;
        };

        /// Registers the calling thread as engine thread 0 (the main and graphic thread) and
        /// creates the small-string pool and, when none exists yet, the engine's Singletons record.
        ApplicationFramework();
        virtual ~ApplicationFramework();
        ApplicationFramework(const ApplicationFramework&) = delete;
        ApplicationFramework& operator=(const ApplicationFramework&) = delete;

        // Hooks, in the order platforms know them.
        virtual bool readOptions(CommandArgs& options);
        virtual void startSystemServices();
        virtual void releasePlatformResources() {}
        virtual void beginShutdown() {}
        virtual bool shouldExit() { return false; }
        virtual void applyOptions(CommandArgs& /*options*/) {}
        virtual void postGameUpdate(float /*step*/) {}
        virtual void finishInit() {}
        virtual uint32_t getStartLanguage(CommandArgs& options);
        virtual void initProgress() {}
        virtual void drawView();
        virtual void drawViewContent(View* view);
        virtual void setWindowTitle(const String8& /*title*/) {}
        virtual void setDataRoot(const String8& /*root*/) {}
        virtual void registerPrefetchers();
        virtual void beforeGameShutdown() {}
        virtual bool getPlatformFlag() { return false; }
        virtual void createPlatformAdapters(const String8& /*platformName*/) {}
        virtual void createAdapters(const String8& platformName, bool remote);
        virtual void updateNetworkServices();
        virtual void draw();
        virtual void present();

        /// The whole start-up, once, on the main thread; true when the engine is ready for
        /// frames. The option text and the root are accepted and not read: the options are
        /// parsed from the text setStartupOptionText left, empty unless the runner gave one.
        bool init(const String8& platformName, const String8& optionText, const Path& root);
        /// The start-up options of the next init ("key=value" entries separated by ';'); set by
        /// the host before the boot, kept for the process. Null clears it.
        static void setStartupOptionText(const char* text);
        static const char* getStartupOptionText();
        /// Once, after a successful init.
        void initFrameTimer();
        /// One frame; answers shouldExit(). Does nothing (and answers true) unless init succeeded.
        bool update();
        /// One timing measurement; always true.
        bool updateFrameTiming();
        /// The full shut-down; nothing when the engine's record is not initialised.
        void destroy();
        /// Stops activity and deletes nothing.
        void quickDestroy();

        void createVideoAdapter();
        void createSubtitlesManager();

        bool isReady() const { return m_ready; }
        bool getShareDataFlag() const { return m_shareDataFlag; }
        void setShareDataFlag(bool flag) { m_shareDataFlag = flag; }
        bool isQuickShutdown() const { return m_quickShutdown; }
        void setQuickShutdown(bool quick) { m_quickShutdown = quick; }
        uint16_t getRemotePort() const { return m_remotePort; }
        const FrameTimer& getFrameTimer() const { return m_timer; }

    protected:
        void beginGameStep();
        void updateGameWorld(float step);
        void updateMetronome(float dt);
        void drawLayer(uint32_t layer);
        static void assignZLists();
        static void releaseZLists();
        /// Stops the threads that read engine objects: the world loader, the task manager and
        /// the downloadable-content scan, before anything they use goes.
        static void stopWorkerThreads();
        /// The system-message and reward adapters' shut-down, common to both shut-down paths.
        static void shutdownServiceAdapters(Singletons& singletons);

    private:
        bool m_shareDataFlag = true;
        bool m_quickShutdown = false;
        uint16_t m_remotePort = 0;
        bool m_ready = false; // init succeeded: frames may run
        FrameTimer m_timer;
        Singletons* m_ownedSingletons = nullptr; // the record this framework made, if any
        IEventForwarder* m_eventForwarder = nullptr;
    };

    /// " - BETA", then " - CL <n>" when a change-list number is compiled in, then " (<project>)".
    String8 buildVersionString();

    /// The framework's deferred start-up steps, run at the start of the first frame.
    bool frameworkStartupStep(uint32_t step);
}
