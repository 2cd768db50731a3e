#include "application/SystemAdapter.h"

#include <ctime>

namespace TYG
{
    SystemAdapter::SystemAdapter() : m_silentMode(0)
    {
    }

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

    uint32_t SystemAdapter::messageBox(const String8& title, const String8& text, uint32_t buttons,
                                       uint32_t defaultAnswer, bool force)
    {
        if (force || !IsSilent())
            return showMessageBox(title, text, buttons, defaultAnswer);
        return defaultAnswer;
    }
}
