#include "core/localisation/Language.h"

#include "core/string/String8.h"

#include <cstring>
#include <initializer_list>

namespace TYG
{
    namespace
    {
        struct LanguageForms
        {
            const char* enumName;
            const char* shortName;
            const char* localeCode;
        };

        // Indexed by id. The forms are kept as shipped ("FINISH", "ko-KO", "nb-NO"): saves and
        // data name languages by them.
        constexpr LanguageForms kForms[] = {
            {"TYG_LANGUAGE_ENGLISH", "ENGLISH", "en-US"},
            {"TYG_LANGUAGE_FRENCH", "FRENCH", "fr-FR"},
            {"TYG_LANGUAGE_JAPANESE", "JAPANESE", "ja-JP"},
            {"TYG_LANGUAGE_GERMAN", "GERMAN", "de-DE"},
            {"TYG_LANGUAGE_SPANISH", "SPANISH", "es-ES"},
            {"TYG_LANGUAGE_ITALIAN", "ITALIAN", "it-IT"},
            {"TYG_LANGUAGE_KOREAN", "KOREAN", "ko-KO"},
            {"TYG_LANGUAGE_TRADITIONALCHINESE", "TRADITIONALCHINESE", "zh-TW"},
            {"TYG_LANGUAGE_PORTUGUESE", "PORTUGUESE", "pt-PT"},
            {"TYG_LANGUAGE_SIMPLIFIEDCHINESE", "SIMPLIFIEDCHINESE", "zh-CN"},
            {"TYG_LANGUAGE_POLISH", "POLISH", "pl-PL"},
            {"TYG_LANGUAGE_RUSSIAN", "RUSSIAN", "ru-RU"},
            {"TYG_LANGUAGE_DUTCH", "DUTCH", "nl-NL"},
            {"TYG_LANGUAGE_DANISH", "DANISH", "da-DK"},
            {"TYG_LANGUAGE_NORWEGIAN", "NORWEGIAN", "nb-NO"},
            {"TYG_LANGUAGE_SWEDISH", "SWEDISH", "sv-SE"},
            {"TYG_LANGUAGE_FINISH", "FINISH", "fi-FI"},
            {"TYG_LANGUAGE_BRAZILIAN", "BRAZILIAN", "pt-BR"},
        };
        constexpr uint32_t kKnownCount = sizeof(kForms) / sizeof(kForms[0]);
        static_assert(kKnownCount == TYG_LANGUAGE_UNKNOWN);

        // The order names are tried in; no two forms are equal, so it only fixes the cost.
        constexpr uint32_t kLookupOrder[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 7, 8, 17, 9, 12, 13, 14, 15, 16};
        static_assert(sizeof(kLookupOrder) / sizeof(kLookupOrder[0]) == kKnownCount);

        bool equalsIgnoringAsciiCase(const char* a, uint32_t aLength, const char* b)
        {
            if (std::strlen(b) != aLength)
                return false;
            for (uint32_t i = 0; i < aLength; ++i)
            {
                char x = a[i];
                char y = b[i];
                if (x >= 'A' && x <= 'Z')
                    x = static_cast<char>(x - 'A' + 'a');
                if (y >= 'A' && y <= 'Z')
                    y = static_cast<char>(y - 'A' + 'a');
                if (x != y)
                    return false;
            }
            return true;
        }

        template <class T>
        T selectFrom(T wanted, const T* languages, uint32_t count, T fallback)
        {
            if (languages == nullptr)
                return wanted;
            for (uint32_t i = 0; i < count; ++i)
            {
                if (languages[i] == wanted)
                    return wanted;
            }
            return fallback;
        }
    }

    void getLanguageName(uint32_t language, String8& name)
    {
        name = language < kKnownCount ? kForms[language].enumName : "TYG_LANGUAGE_UNKNOWN";
    }

    const char* getLanguageShortName(uint32_t language)
    {
        return language < kKnownCount ? kForms[language].shortName : nullptr;
    }

    const char* getLanguageLocaleCode(uint32_t language)
    {
        return language < kKnownCount ? kForms[language].localeCode : nullptr;
    }

    uint32_t getLanguageFromName(const String8& text)
    {
        const uint32_t length = text.getLen();
        if (length == 0)
            return TYG_LANGUAGE_UNKNOWN;
        for (uint32_t id : kLookupOrder)
        {
            const LanguageForms& forms = kForms[id];
            for (const char* form : {forms.enumName, forms.shortName, forms.localeCode})
            {
                if (equalsIgnoringAsciiCase(text.cStr(), length, form))
                    return id;
            }
        }
        return TYG_LANGUAGE_UNKNOWN;
    }

    uint32_t getLanguageFromOptionValue(const char* value)
    {
        if (value == nullptr)
            return TYG_LANGUAGE_UNKNOWN;
        const uint32_t byName = getLanguageFromName(String8(value));
        if (byName != TYG_LANGUAGE_UNKNOWN)
            return byName;

        const char* cursor = value;
        const bool negative = *cursor == '-';
        if (negative)
            ++cursor;
        // Only whether the number lies in 0..17 matters: stop accumulating once it is past.
        uint32_t number = 0;
        for (; *cursor >= '0' && *cursor <= '9'; ++cursor)
        {
            if (number < 1000)
                number = number * 10 + static_cast<uint32_t>(*cursor - '0');
        }
        if (negative && number != 0)
            return TYG_LANGUAGE_UNKNOWN;
        return number < kKnownCount ? number : static_cast<uint32_t>(TYG_LANGUAGE_UNKNOWN);
    }

    uint32_t selectSupportedLanguage(uint32_t wanted, const uint32_t* languages, uint32_t count, uint32_t fallback)
    {
        return selectFrom(wanted, languages, count, fallback);
    }

    TYG_LANGUAGE selectSupportedLanguage(TYG_LANGUAGE wanted, const TYG_LANGUAGE* languages, uint32_t count,
                                         TYG_LANGUAGE fallback)
    {
        return selectFrom(wanted, languages, count, fallback);
    }

    TYG_LANGUAGE getLanguageFromCode(const char* code)
    {
        struct Match
        {
            const char* part;
            TYG_LANGUAGE language;
        };
        // Order matters: the first part found wins. Case-sensitive, so "en-BR" stays English.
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
