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
    void getLanguageName(uint32_t language, String8& name);
    /// "FRENCH", "FINISH" ...; null for 18 and above.
    const char* getLanguageShortName(uint32_t language);
    /// "fr-FR", "ko-KO", "nb-NO" ...; null for 18 and above.
    const char* getLanguageLocaleCode(uint32_t language);

    /// The language whose enumerator name, short name or locale code equals the whole text,
    /// ASCII case ignored; TYG_LANGUAGE_UNKNOWN when none does (empty text included).
    uint32_t getLanguageFromName(const String8& text);

    /// The value of a "language" start-up option: a language form, else its leading decimal
    /// number (optional '-'; no digits read as 0); numbers outside 0..17 give TYG_LANGUAGE_UNKNOWN.
    /// Null gives TYG_LANGUAGE_UNKNOWN.
    uint32_t getLanguageFromOptionValue(const char* value);

    /// wanted when the list is null or its first count entries hold it; otherwise fallback.
    uint32_t selectSupportedLanguage(uint32_t wanted, const uint32_t* languages, uint32_t count, uint32_t fallback);
    TYG_LANGUAGE selectSupportedLanguage(TYG_LANGUAGE wanted, const TYG_LANGUAGE* languages, uint32_t count,
                                         TYG_LANGUAGE fallback);

    /// The language of a device's preferred-language code ("fr-CA", "zh-Hans" ...): the first
    /// match of fr, ja, de, es, it, pt, br, pl, ru, nl, zh-Hans found anywhere in it, case as
    /// written, else English. Portuguese codes give Brazilian. Null gives English.
    TYG_LANGUAGE getLanguageFromCode(const char* code);
}
