#include "platform/sdk/Foundation/NSLocale.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_mutex;
        std::vector<std::string> s_override; // empty: the host decides

        // The platform writes Chinese with its script, which the engine's mapping looks for.
        const char* chineseScript(const std::string& region)
        {
            if (region.empty() || region == "CN" || region == "SG")
                return "Hans";
            return "Hant";
        }
    }

    std::string NSLocale::languageFromPosixLocale(const char* posix)
    {
        if (posix == nullptr)
            return {};
        const size_t length = std::strcspn(posix, ".@");
        std::string name(posix, length);
        if (name.empty() || name == "C" || name == "POSIX")
            return {};

        const size_t separator = name.find('_');
        const std::string language = name.substr(0, separator);
        const std::string region = separator == std::string::npos ? std::string() : name.substr(separator + 1);
        std::string result = language;
        if (language == "zh")
            result += std::string("-") + chineseScript(region);
        if (!region.empty())
            result += "-" + region;
        return result;
    }

    std::vector<std::string> NSLocale::preferredLanguages()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (!s_override.empty())
                return s_override;
        }
        std::string host = languageFromPosixLocale(std::getenv("LANG"));
        if (host.empty())
            host = "en-US";
        return {host};
    }

    void NSLocale::setPreferredLanguages(std::vector<std::string> languages)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_override = std::move(languages);
    }
}
