#pragma once

#include "core/thread/ThreadEvent.h"

namespace TYG
{
    /// Gate that holds the preload thread between two resources while the
    /// resource-loading thread runs a pass. Open when created; it does not count:
    /// two pauses are undone by one unpause. The event's own mutex guards it, so
    /// the pausing thread and the waiting thread need no other lock.
    class PreloadPauseGate
    {
    public:
        PreloadPauseGate();
        ~PreloadPauseGate();
        PreloadPauseGate(const PreloadPauseGate&) = delete;
        PreloadPauseGate& operator=(const PreloadPauseGate&) = delete;

        /// Closes the gate: a waiter stops at its next waitWhilePaused().
        void pause();
        /// Opens the gate and lets any waiter go on.
        void unpause();
        /// Returns at once while open; blocks until unpause() while closed.
        void waitWhilePaused();
        /// For debugging and tests only, never to decide a wait.
        bool isPaused();

    private:
        ThreadEvent m_open; // manual reset; signalled means open
    };
}
