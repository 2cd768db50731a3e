#pragma once

#include "core/string/String8.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace TYG
{
    class ThreadEvent;

    /// The fatal message box of the system adapter: a box raised on any thread is shown by the
    /// main thread, at once when raised there, else at the start of its next frame.
    class FatalAlert
    {
    public:
        /// The calling thread becomes the main thread. frameEvent (not owned, may be null) is
        /// what the main thread waits on between frames.
        explicit FatalAlert(ThreadEvent* frameEvent = nullptr);
        ~FatalAlert();
        FatalAlert(const FatalAlert&) = delete;
        FatalAlert& operator=(const FatalAlert&) = delete;

        /// Does not return normally. On the main thread: shows the box and raises the platform
        /// exception. Elsewhere: wakes the main thread once and blocks, without spinning, until
        /// releaseBlockedThreads (shut-down); a later box replaces an unshown one.
        void raise(const String8& title, const String8& text);

        /// Shows the pending box, if any, with an "Ok" button. Main thread, at each frame start.
        void showPendingAlert();

        /// Lets threads blocked in raise return, so that shut-down can join them.
        void releaseBlockedThreads();

        bool isAlertPending() const;
        bool isAlertShown() const;
        uint32_t getBlockedThreadCount() const;
        uint32_t getMainThreadId() const { return m_mainThreadId; }
        void setMainThreadId(uint32_t id) { m_mainThreadId = id; }
        /// Not owned; may be null.
        void setFrameEvent(ThreadEvent* frameEvent) { m_frameEvent = frameEvent; }

    private:
        mutable std::mutex m_alertMutex;
        std::condition_variable m_released; // woken by releaseBlockedThreads
        ThreadEvent* m_frameEvent;
        String8 m_alertTitle;
        String8 m_alertText;
        bool m_alertPending = false;
        bool m_alertShown = false;
        bool m_releasing = false;
        uint32_t m_blockedThreads = 0;
        uint32_t m_mainThreadId;
    };
}
