#include "application/SystemAdapter.h"

#include "application/Singletons.h"
#include "events/EventManager.h"
#include "events/EventMobileCallbacks.h"

#include <ctime>

namespace TYG
{
    namespace
    {
        void broadcastMobileCallback(EventMobileCallbacks::eEventType kind)
        {
            Singletons* singletons = Singletons::get();
            EventManager* events = singletons != nullptr ? singletons->getEventManager() : nullptr;
            if (events == nullptr)
                return;
            EventMobileCallbacks event;
            event.setEvent(kind);
            events->broadcastEvent(&event);
        }
    }

    void LocalDateTime::set(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                            uint32_t second)
    {
        constexpr uint32_t kFieldsMask = 0x7FFFFFFFu; // bit 31 is not ours
        const uint32_t fields = (year & 0x7FFu) | (month & 0xFu) << 11 | (day & 0x1Fu) << 15 | (hour & 0x1Fu) << 20 |
                                (minute & 0x3Fu) << 25;
        m_date = (m_date & ~kFieldsMask) | fields;
        m_seconds = static_cast<uint8_t>((m_seconds & 0xC0u) | (second & 0x3Fu));
    }

    SystemAdapter::SystemAdapter() = default;

    SystemAdapter::~SystemAdapter() = default;

    String8 SystemAdapter::getUserName()
    {
        return String8("unknown user");
    }

    String8 SystemAdapter::getDateString()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char text[32] = {};
        if (localtime_r(&now, &local))
            std::strftime(text, sizeof(text), "%m-%d_%H-%M", &local);
        return String8(text);
    }

    double SystemAdapter::getTime()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    void SystemAdapter::getTicks(uint64_t* out)
    {
        if (out == nullptr)
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        *out = static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
    }

    void SystemAdapter::getTicksPerSecond(uint64_t* out)
    {
        if (out != nullptr)
            *out = 1000000000ull;
    }

    void SystemAdapter::onEnterBackground()
    {
        broadcastMobileCallback(EventMobileCallbacks::EnteredBackground);
    }

    void SystemAdapter::onBecomeActive()
    {
        broadcastMobileCallback(EventMobileCallbacks::BecameActive);
    }

    uint32_t SystemAdapter::messageBox(const String8& title, const String8& text, uint32_t buttons,
                                       uint32_t defaultAnswer, bool force)
    {
        if (force || !IsSilent())
            return showMessageBox(title, text, buttons, defaultAnswer);
        return defaultAnswer;
    }

    void SystemAdapter::notifyScreenSizeChanged(uint32_t width, uint32_t height)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onScreenSizeChanged(width, height);
    }

    bool SystemAdapter::addListener(SystemAdapter_Listener* listener)
    {
        if (listener == nullptr || m_listeners.find(listener) >= 0)
            return false;
        return m_listeners.push_back(listener);
    }

    void SystemAdapter::removeListener(SystemAdapter_Listener* listener)
    {
        const int32_t index = m_listeners.find(listener);
        if (index >= 0)
            m_listeners.eraseKeepOrder(static_cast<uint32_t>(index));
    }
}
