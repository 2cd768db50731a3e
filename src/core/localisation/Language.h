#pragma once

#include <cstdint>

namespace TYG
{
    class String8;

    /// The engine's languages. Stored as a 32-bit value in files and settings.
    enum TYG_LANGUAGE : int32_t
    {
        TYG_LANGUAGE_ENGLISH = 0,
        TYG_LANGUAGE_FRENCH = 1,
        TYG_LANGUAGE_JAPANESE = 2,
        TYG_LANGUAGE_GERMAN = 3,
        TYG_LANGUAGE_SPANISH = 4,
        TYG_LANGUAGE_ITALIAN = 5,
        TYG_LANGUAGE_KOREAN = 6,
        TYG_LANGUAGE_TRADITIONALCHINESE = 7,
        TYG_LANGUAGE_PORTUGUESE = 8,
        TYG_LANGUAGE_SIMPLIFIEDCHINESE = 9,
        TYG_LANGUAGE_POLISH = 10,
        TYG_LANGUAGE_RUSSIAN = 11,
        TYG_LANGUAGE_DUTCH = 12,
        TYG_LANGUAGE_DANISH = 13,
        TYG_LANGUAGE_NORWEGIAN = 14,
        TYG_LANGUAGE_SWEDISH = 15,
        TYG_LANGUAGE_FINISH = 16,
        TYG_LANGUAGE_BRAZILIAN = 17,
        TYG_LANGUAGE_UNKNOWN = 18, // no language chosen: the system is asked
    };

    /// Languages with a table slot: 0 to 18, the unknown language included.
    constexpr uint32_t kLanguageSlotCount = 19;

    /// Assigns "TYG_LANGUAGE_<NAME>"; any value outside 0..17 gives "TYG_LANGUAGE_UNKNOWN".
    void getLanguageName(TYG_LANGUAGE language, String8& name);

    /// The language of a device's preferred-language code ("fr-CA", "zh-Hans" ...): the first
    /// match of fr, ja, de, es, it, pt, br, pl, ru, nl, zh-Hans found anywhere in it, else English.
    /// For platform adapters' getSystemLanguage. Null gives English.
    TYG_LANGUAGE getLanguageFromCode(const char* code);
}
