#include "core/localisation/Language.h"

#include "core/string/String8.h"

#include <cstring>

namespace TYG
{
    void getLanguageName(TYG_LANGUAGE language, String8& name)
    {
        static const char* const kNames[] = {
            "TYG_LANGUAGE_ENGLISH",    "TYG_LANGUAGE_FRENCH",
            "TYG_LANGUAGE_JAPANESE",   "TYG_LANGUAGE_GERMAN",
            "TYG_LANGUAGE_SPANISH",    "TYG_LANGUAGE_ITALIAN",
            "TYG_LANGUAGE_KOREAN",     "TYG_LANGUAGE_TRADITIONALCHINESE",
            "TYG_LANGUAGE_PORTUGUESE", "TYG_LANGUAGE_SIMPLIFIEDCHINESE",
            "TYG_LANGUAGE_POLISH",     "TYG_LANGUAGE_RUSSIAN",
            "TYG_LANGUAGE_DUTCH",      "TYG_LANGUAGE_DANISH",
            "TYG_LANGUAGE_NORWEGIAN",  "TYG_LANGUAGE_SWEDISH",
            "TYG_LANGUAGE_FINISH",     "TYG_LANGUAGE_BRAZILIAN",
        };
        const int32_t value = static_cast<int32_t>(language);
        if (value >= 0 && value < static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])))
            name = kNames[value];
        else
            name = "TYG_LANGUAGE_UNKNOWN";
    }

    TYG_LANGUAGE getLanguageFromCode(const char* code)
    {
        struct Match
        {
            const char* part;
            TYG_LANGUAGE language;
        };
        // Order matters: the first part found wins.
        static const Match kMatches[] = {
            {"fr", TYG_LANGUAGE_FRENCH},    {"ja", TYG_LANGUAGE_JAPANESE}, {"de", TYG_LANGUAGE_GERMAN},
            {"es", TYG_LANGUAGE_SPANISH},   {"it", TYG_LANGUAGE_ITALIAN},  {"pt", TYG_LANGUAGE_BRAZILIAN},
            {"br", TYG_LANGUAGE_BRAZILIAN}, {"pl", TYG_LANGUAGE_POLISH},   {"ru", TYG_LANGUAGE_RUSSIAN},
            {"nl", TYG_LANGUAGE_DUTCH},     {"zh-Hans", TYG_LANGUAGE_SIMPLIFIEDCHINESE},
        };
        if (code == nullptr)
            return TYG_LANGUAGE_ENGLISH;
        for (const Match& match : kMatches)
        {
            if (std::strstr(code, match.part) != nullptr)
                return match.language;
        }
        return TYG_LANGUAGE_ENGLISH;
    }
}
