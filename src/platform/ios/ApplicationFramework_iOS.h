#pragma once

#include "application/ApplicationFramework.h"
#include "core/thread/ThreadEvent.h"

namespace TYG
{
    /// The iOS application object: names the iOS adapters, reads cooked data of the iOS platform
    /// and owns the exit flag raised when the application terminates.
    class ApplicationFramework_iOS : public ApplicationFramework
    {
    public:
        ApplicationFramework_iOS();
        ~ApplicationFramework_iOS() override;

        bool readOptions(CommandArgs& options) override;
        void releasePlatformResources() override;
        bool shouldExit() override;
        bool getPlatformFlag() override { return true; }
        void createPlatformAdapters(const String8& platformName) override;
        /// Nothing once the exit was requested.
        void draw() override;

        /// Before the frame's update: shows a pending alert. The graphics adapter starts its frame in its own update.
        void beginFrame();
        /// After the platform's present: the downloadable-content manager's frame.
        void afterPresent();
        /// From now on nothing is drawn; frames still run until the shut-down.
        void requestExit() { m_exitRequested = true; }
        bool isExitRequested() const { return m_exitRequested; }

    private:
        static constexpr uint32_t kEventCount = 3;
        ThreadEvent m_events[kEventCount]; // the third one is the system adapter's frame event
        bool m_eventAlive[kEventCount] = {};
        bool m_exitRequested = false;
    };
}
