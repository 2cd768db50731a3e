#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace TYG::Sdk
{
    class CADisplayLink;

    /// Stand-in for the main run loop: a 60 Hz screen whose refreshes drain the main dispatch
    /// queue and fire the display links. Main thread only, except stop().
    class NSRunLoop
    {
    public:
        static constexpr double kRefreshSeconds = 1.0 / 60.0;

        static NSRunLoop& mainRunLoop();

        /// The link is not owned; it must leave (removeDisplayLink, invalidate) before it dies.
        void addDisplayLink(CADisplayLink* link);
        void removeDisplayLink(CADisplayLink* link);
        size_t getDisplayLinkCount() const { return m_links.size(); }
        /// Refreshes run so far.
        uint64_t getRefreshCount() const { return m_refreshCount; }

        /// One screen refresh: the main queue's work, then every valid link whose interval
        /// divides the refreshes since it was added.
        void runRefresh();
        /// False (the default): each refresh steps the platform clock, frozen, by one refresh
        /// and never sleeps. True: refreshes are paced on the host's clock.
        void setRealTime(bool realTime) { m_realTime = realTime; }
        bool isRealTime() const { return m_realTime; }

        /// Any thread, signal handlers too: a running run() ends after its current refresh, and
        /// a later one returns at once until reset().
        void stop() { m_stopped.store(true); }
        bool isStopped() const { return m_stopped.load(); }
        /// beforeRefresh(index) then runRefresh(), until maxRefreshes or stop().
        void run(uint64_t maxRefreshes, const std::function<void(uint64_t refresh)>& beforeRefresh);

        /// Tests: no links, no refreshes, not stopped, virtual time.
        void reset();

    private:
        struct Entry
        {
            CADisplayLink* link;
            uint64_t addedAt; // refresh count when added
        };

        std::vector<Entry> m_links;
        uint64_t m_refreshCount = 0;
        bool m_realTime = false;
        std::atomic<bool> m_stopped{false};
        double m_nextDeadline = 0.0; // host monotonic seconds of the next paced refresh; 0 = unpaced
    };
}
