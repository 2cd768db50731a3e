#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace TYG::Sdk
{
    /// Stand-in for the platform's main dispatch queue: work handed to the main thread from any
    /// thread, run in order by the main run loop between frames (or by a test that drains it).
    class DispatchQueue
    {
    public:
        /// Any thread. The work runs later on the main thread, after everything queued before it.
        static void asyncMain(std::function<void()> work);
        /// Main thread: runs the work queued before the call, in order, and answers how many ran.
        /// Work queued while draining waits for the next drain.
        static uint32_t drainMain();
        static size_t pendingMain();
        /// Tests: drops the pending work unrun.
        static void reset();
    };
}
