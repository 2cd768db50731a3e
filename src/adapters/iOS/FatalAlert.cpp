#include "adapters/iOS/FatalAlert.h"

#include "core/thread/ThreadEvent.h"
#include "core/thread/ThreadInfo.h"
#include "platform/ios/PlatformException.h"
#include "platform/sdk/UIKit/UIAlertView.h"

namespace TYG
{
    FatalAlert::FatalAlert(ThreadEvent* frameEvent) : m_frameEvent(frameEvent), m_mainThreadId(getCurrentThreadId())
    {
    }

    FatalAlert::~FatalAlert()
    {
        releaseBlockedThreads();
        // A released worker still reads the mutex on its way out: wait until every one has left.
        std::unique_lock<std::mutex> lock(m_alertMutex);
        m_released.wait(lock, [this] { return m_blockedThreads == 0; });
    }

    void FatalAlert::raise(const String8& title, const String8& text)
    {
        {
            std::lock_guard<std::mutex> lock(m_alertMutex);
            m_alertPending = true;
            m_alertText = text;
            m_alertTitle = title;
        }
        if (getCurrentThreadId() == m_mainThreadId)
        {
            showPendingAlert();
            raisePlatformException();
        }

        if (m_frameEvent != nullptr)
            setEvent(m_frameEvent);
        std::unique_lock<std::mutex> lock(m_alertMutex);
        ++m_blockedThreads;
        m_released.wait(lock, [this] { return m_releasing; });
        --m_blockedThreads;
        m_released.notify_all();
    }

    void FatalAlert::showPendingAlert()
    {
        std::lock_guard<std::mutex> lock(m_alertMutex);
        if (!m_alertPending)
            return;
        m_alertPending = false;
        m_alertShown = true;
        Sdk::UIAlertView::show(m_alertTitle.cStr(), m_alertText.cStr(), nullptr, "Ok");
    }

    void FatalAlert::releaseBlockedThreads()
    {
        {
            std::lock_guard<std::mutex> lock(m_alertMutex);
            m_releasing = true;
        }
        m_released.notify_all();
    }

    bool FatalAlert::isAlertPending() const
    {
        std::lock_guard<std::mutex> lock(m_alertMutex);
        return m_alertPending;
    }

    bool FatalAlert::isAlertShown() const
    {
        std::lock_guard<std::mutex> lock(m_alertMutex);
        return m_alertShown;
    }

    uint32_t FatalAlert::getBlockedThreadCount() const
    {
        std::lock_guard<std::mutex> lock(m_alertMutex);
        return m_blockedThreads;
    }
}
