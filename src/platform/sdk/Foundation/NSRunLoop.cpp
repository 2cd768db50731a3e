#include "platform/sdk/Foundation/NSRunLoop.h"

#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/QuartzCore/CADisplayLink.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace TYG::Sdk
{
    namespace
    {
        double hostSeconds()
        {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        }
    }

    NSRunLoop& NSRunLoop::mainRunLoop()
    {
        static NSRunLoop runLoop;
        return runLoop;
    }

    void NSRunLoop::addDisplayLink(CADisplayLink* link)
    {
        if (link == nullptr || !link->isValid())
            return;
        for (const Entry& entry : m_links)
            if (entry.link == link)
                return;
        m_links.push_back(Entry{link, m_refreshCount});
    }

    void NSRunLoop::removeDisplayLink(CADisplayLink* link)
    {
        m_links.erase(std::remove_if(m_links.begin(), m_links.end(), [link](const Entry& e) { return e.link == link; }),
                      m_links.end());
    }

    void NSRunLoop::runRefresh()
    {
        if (m_realTime)
        {
            const double now = hostSeconds();
            if (m_nextDeadline > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(m_nextDeadline - now));
            // A late refresh does not make the next ones hurry to catch up.
            m_nextDeadline = std::max(m_nextDeadline, now) + kRefreshSeconds;
        }
        else
        {
            m_nextDeadline = 0.0;
            // Freezes the clock on the first virtual refresh, then steps it.
            Clock::setMonotonicSeconds(Clock::monotonicSeconds() + kRefreshSeconds);
        }

        DispatchQueue::drainMain();
        ++m_refreshCount;

        // Targets may add, remove or delete links: fire from a copy, checking each is still here.
        const std::vector<Entry> due = m_links;
        for (const Entry& entry : due)
        {
            const auto stillHere = std::find_if(m_links.begin(), m_links.end(),
                                                [&](const Entry& e) { return e.link == entry.link && e.addedAt == entry.addedAt; });
            if (stillHere == m_links.end() || !entry.link->isValid())
                continue;
            const uint64_t since = m_refreshCount - entry.addedAt;
            if (since % static_cast<uint64_t>(entry.link->getFrameInterval()) == 0)
                entry.link->fire();
        }
    }

    void NSRunLoop::run(uint64_t maxRefreshes, const std::function<void(uint64_t refresh)>& beforeRefresh)
    {
        for (uint64_t refresh = 0; refresh < maxRefreshes && !isStopped(); ++refresh)
        {
            if (beforeRefresh)
                beforeRefresh(refresh);
            runRefresh();
        }
    }

    void NSRunLoop::reset()
    {
        const std::vector<Entry> links = m_links;
        for (const Entry& entry : links)
            entry.link->invalidate();
        m_links.clear();
        m_refreshCount = 0;
        m_realTime = false;
        m_stopped.store(false);
        m_nextDeadline = 0.0;
    }
}
