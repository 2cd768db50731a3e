#include "platform/sdk/QuartzCore/CADisplayLink.h"

#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Foundation/NSRunLoop.h"

#include <utility>

namespace TYG::Sdk
{
    CADisplayLink* CADisplayLink::displayLinkWithTarget(std::function<void()> target)
    {
        return new CADisplayLink(std::move(target));
    }

    CADisplayLink::CADisplayLink(std::function<void()> target) : m_target(std::move(target)) {}

    CADisplayLink::~CADisplayLink()
    {
        invalidate();
    }

    void CADisplayLink::setFrameInterval(int64_t interval)
    {
        m_frameInterval = interval < 1 ? 1 : interval;
    }

    void CADisplayLink::addToRunLoop(NSRunLoop& runLoop)
    {
        if (!m_valid || m_runLoop != nullptr)
            return;
        m_runLoop = &runLoop;
        runLoop.addDisplayLink(this);
    }

    void CADisplayLink::invalidate()
    {
        m_valid = false;
        if (NSRunLoop* runLoop = std::exchange(m_runLoop, nullptr))
            runLoop->removeDisplayLink(this);
    }

    void CADisplayLink::fire()
    {
        if (!m_valid || !m_target)
            return;
        m_timestamp = Clock::monotonicSeconds();
        // A copy: the target may invalidate or delete this link.
        std::function<void()> target = m_target;
        target();
    }
}
