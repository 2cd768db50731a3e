#pragma once

#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for the platform's locale services: the user's preferred languages, taken
    /// from the host's LANG unless a test sets them.
    class NSLocale
    {
    public:
        /// Most preferred first, as the platform names languages ("fr-FR", "zh-Hans-CN").
        /// Never empty: "en-US" when the host names no language.
        static std::vector<std::string> preferredLanguages();
        /// Replaces the host's list; an empty list goes back to the host's.
        static void setPreferredLanguages(std::vector<std::string> languages);

        /// "fr_FR.UTF-8" -> "fr-FR", "sr_RS@latin" -> "sr-RS", "zh_CN" -> "zh-Hans-CN";
        /// empty for null, "", "C" and "POSIX".
        static std::string languageFromPosixLocale(const char* posix);
    };
}
