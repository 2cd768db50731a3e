#include "platform/sdk/UIKit/UIDevice.h"

#include <cctype>
#include <fstream>
#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        struct State
        {
            bool answersIdiom = true;
            UIDevice::Idiom idiom = UIDevice::Idiom::Phone;
            std::string identifier; // empty: the host's
            std::string systemVersion; // empty: the default
        };
        std::mutex s_mutex;
        State s_state;

        // The host's stable machine id (32 hex digits) written as a UUID.
        std::string hostIdentifier()
        {
            std::string id;
            std::ifstream file("/etc/machine-id");
            if (file)
                std::getline(file, id);
            std::string hex;
            for (char c : id)
            {
                if (std::isxdigit(static_cast<unsigned char>(c)))
                    hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (hex.size() != 32)
                hex.assign(32, '0');
            return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
                   "-" + hex.substr(20);
        }
    }

    bool UIDevice::respondsToInterfaceIdiom()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.answersIdiom;
    }

    UIDevice::Idiom UIDevice::userInterfaceIdiom()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.idiom;
    }

    void UIDevice::setInterfaceIdiom(Idiom idiom)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.answersIdiom = true;
        s_state.idiom = idiom;
    }

    void UIDevice::setNoInterfaceIdiom()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.answersIdiom = false;
    }

    std::string UIDevice::identifierForVendor()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (!s_state.identifier.empty())
                return s_state.identifier;
        }
        return hostIdentifier();
    }

    void UIDevice::setIdentifierForVendor(const std::string& identifier)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.identifier = identifier;
    }

    std::string UIDevice::systemVersion()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.systemVersion.empty() ? std::string("17.0") : s_state.systemVersion;
    }

    void UIDevice::setSystemVersion(const std::string& version)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.systemVersion = version;
    }

    void UIDevice::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state = State();
    }
}
