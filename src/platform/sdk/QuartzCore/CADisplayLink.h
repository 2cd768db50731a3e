#pragma once

#include <cstdint>
#include <functional>

namespace TYG::Sdk
{
    class NSRunLoop;

    /// Stand-in for the display link: calls its target every frameInterval-th refresh of the run
    /// loop it was added to. Owned by whoever keeps it; destroying it invalidates it. Main thread.
    class CADisplayLink
    {
    public:
        /// A new link, valid, interval 1, in no run loop. Global allocation; the caller deletes it.
        static CADisplayLink* displayLinkWithTarget(std::function<void()> target);
        ~CADisplayLink();
        CADisplayLink(const CADisplayLink&) = delete;
        CADisplayLink& operator=(const CADisplayLink&) = delete;

        int64_t getFrameInterval() const { return m_frameInterval; }
        /// Values below 1 read as 1.
        void setFrameInterval(int64_t interval);
        /// Ignored once invalid or already in a run loop.
        void addToRunLoop(NSRunLoop& runLoop);
        /// Leaves the run loop for good; the target is never called again.
        void invalidate();
        bool isValid() const { return m_valid; }
        /// Platform-clock seconds of the last call of the target; 0 before.
        double getTimestamp() const { return m_timestamp; }

        /// The run loop's call.
        void fire();

    private:
        explicit CADisplayLink(std::function<void()> target);

        std::function<void()> m_target;
        int64_t m_frameInterval = 1;
        bool m_valid = true;
        double m_timestamp = 0.0;
        NSRunLoop* m_runLoop = nullptr; // not owned
    };
}
