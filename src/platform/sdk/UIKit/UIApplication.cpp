#include "platform/sdk/UIKit/UIApplication.h"

#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        struct State
        {
            std::vector<std::string> opened;
            std::vector<std::string> installedSchemes;
            std::vector<std::string> refused;
        };
        std::mutex s_mutex;
        State s_state;

        bool startsWith(const std::string& text, const std::string& prefix)
        {
            return text.compare(0, prefix.size(), prefix) == 0;
        }

        bool isHandled(const std::string& address)
        {
            if (startsWith(address, "http://") || startsWith(address, "https://"))
                return true;
            for (const std::string& scheme : s_state.installedSchemes)
                if (startsWith(address, scheme))
                    return true;
            return false;
        }
    }

    bool UIApplication::canOpenURL(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return isHandled(address);
    }

    bool UIApplication::openURL(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.opened.push_back(address);
        for (const std::string& refused : s_state.refused)
            if (refused == address)
                return false;
        return isHandled(address);
    }

    std::vector<std::string> UIApplication::openedURLs()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.opened;
    }

    void UIApplication::installApp(const std::string& scheme)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.installedSchemes.push_back(scheme);
    }

    void UIApplication::refuseURL(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.refused.push_back(address);
    }

    void UIApplication::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state = State();
    }
}
