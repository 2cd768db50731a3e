#include "core/localisation/Language.h"
#include "core/string/String8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
    constexpr uint32_t kNone = TYG::TYG_LANGUAGE_UNKNOWN;

    TEST(LanguageTest, EveryLanguageHasItsThreeForms)
    {
        struct Case
        {
            uint32_t id;
            const char* enumName;
            const char* shortName;
            const char* localeCode;
        };
        const Case cases[] = {
            {0, "TYG_LANGUAGE_ENGLISH", "ENGLISH", "en-US"},
            {1, "TYG_LANGUAGE_FRENCH", "FRENCH", "fr-FR"},
            {2, "TYG_LANGUAGE_JAPANESE", "JAPANESE", "ja-JP"},
            {3, "TYG_LANGUAGE_GERMAN", "GERMAN", "de-DE"},
            {4, "TYG_LANGUAGE_SPANISH", "SPANISH", "es-ES"},
            {5, "TYG_LANGUAGE_ITALIAN", "ITALIAN", "it-IT"},
            {6, "TYG_LANGUAGE_KOREAN", "KOREAN", "ko-KO"},
            {7, "TYG_LANGUAGE_TRADITIONALCHINESE", "TRADITIONALCHINESE", "zh-TW"},
            {8, "TYG_LANGUAGE_PORTUGUESE", "PORTUGUESE", "pt-PT"},
            {9, "TYG_LANGUAGE_SIMPLIFIEDCHINESE", "SIMPLIFIEDCHINESE", "zh-CN"},
            {10, "TYG_LANGUAGE_POLISH", "POLISH", "pl-PL"},
            {11, "TYG_LANGUAGE_RUSSIAN", "RUSSIAN", "ru-RU"},
            {12, "TYG_LANGUAGE_DUTCH", "DUTCH", "nl-NL"},
            {13, "TYG_LANGUAGE_DANISH", "DANISH", "da-DK"},
            {14, "TYG_LANGUAGE_NORWEGIAN", "NORWEGIAN", "nb-NO"},
            {15, "TYG_LANGUAGE_SWEDISH", "SWEDISH", "sv-SE"},
            {16, "TYG_LANGUAGE_FINISH", "FINISH", "fi-FI"},
            {17, "TYG_LANGUAGE_BRAZILIAN", "BRAZILIAN", "pt-BR"},
        };
        for (const Case& c : cases)
        {
            TYG::String8 name;
            TYG::getLanguageName(c.id, name);
            EXPECT_STREQ(name.cStr(), c.enumName);
            EXPECT_STREQ(TYG::getLanguageShortName(c.id), c.shortName);
            EXPECT_STREQ(TYG::getLanguageLocaleCode(c.id), c.localeCode);
            // Each form names its language back, in any case.
            for (const char* form : {c.enumName, c.shortName, c.localeCode})
            {
                std::string lower(form);
                for (char& ch : lower)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                EXPECT_EQ(TYG::getLanguageFromName(form), c.id) << form;
                EXPECT_EQ(TYG::getLanguageFromName(lower.c_str()), c.id) << lower;
            }
        }
        for (uint32_t id : {18u, 19u, 200u, 0xFFFFFFFFu})
        {
            TYG::String8 name;
            TYG::getLanguageName(id, name);
            EXPECT_STREQ(name.cStr(), "TYG_LANGUAGE_UNKNOWN");
            EXPECT_EQ(TYG::getLanguageShortName(id), nullptr);
            EXPECT_EQ(TYG::getLanguageLocaleCode(id), nullptr);
        }
    }

    TEST(LanguageTest, NamesMatchWholeAndCaseBlind)
    {
        struct Case
        {
            const char* text;
            uint32_t language;
        };
        const Case cases[] = {
            {"fReNcH", 1},        {"Fr-fR", 1},     {"tyg_language_French", 1},
            {"FR", kNone},        {"xFRENCH", kNone}, {"FRENCH ", kNone}, {"fr-FR-x", kNone},
            {"", kNone},          {"finnish", kNone}, {"FINISH", 16},   {"ko-KR", kNone},
            {"KO-ko", 6},         {"no-NO", kNone},   {"NB-no", 14},    {"TYG_LANGUAGE_UNKNOWN", kNone},
            {"UNKNOWN", kNone},
        };
        for (const Case& c : cases)
            EXPECT_EQ(TYG::getLanguageFromName(c.text), c.language) << '"' << c.text << '"';
    }

    TEST(LanguageTest, LanguageOptionTakesANameElseANumber)
    {
        struct Case
        {
            const char* value;
            uint32_t language;
        };
        const Case cases[] = {
            {"ITALIAN", 5}, {"5", 5},     {"17", 17},      {"18", kNone}, {"25", kNone},
            {"-1", kNone},  {"-17", kNone}, {"-0", 0},     {"9abc", 9},   {"Frnech", 0},
            {"", 0},        {"99999999999999999999", kNone}, {nullptr, kNone},
        };
        for (const Case& c : cases)
            EXPECT_EQ(TYG::getLanguageFromOptionValue(c.value), c.language) << (c.value ? c.value : "null");
    }

    TEST(LanguageTest, SelectSupportedLanguage)
    {
        const uint32_t supported[] = {0, 1, 3};
        struct Case
        {
            uint32_t wanted;
            const uint32_t* list;
            uint32_t count;
            uint32_t expected;
        };
        const Case cases[] = {
            {kNone, nullptr, 0, kNone}, // no list: whatever is wanted, even none
            {1, supported, 3, 1},
            {3, supported, 3, 3},
            {3, supported, 2, 9}, // only the first count entries count
            {5, supported, 3, 9},
            {0, supported, 0, 9},
        };
        for (const Case& c : cases)
            EXPECT_EQ(TYG::selectSupportedLanguage(c.wanted, c.list, c.count, 9u), c.expected) << c.wanted;

        const TYG::TYG_LANGUAGE typed[] = {TYG::TYG_LANGUAGE_GERMAN};
        EXPECT_EQ(TYG::selectSupportedLanguage(TYG::TYG_LANGUAGE_FRENCH, typed, 1, TYG::TYG_LANGUAGE_ENGLISH),
                  TYG::TYG_LANGUAGE_ENGLISH);
        EXPECT_EQ(TYG::selectSupportedLanguage(TYG::TYG_LANGUAGE_GERMAN, typed, 1, TYG::TYG_LANGUAGE_ENGLISH),
                  TYG::TYG_LANGUAGE_GERMAN);
    }

    TEST(LanguageTest, DevicePreferredLanguageMapping)
    {
        struct Case
        {
            const char* code;
            TYG::TYG_LANGUAGE language;
        };
        const Case cases[] = {
            {"fr-CA", TYG::TYG_LANGUAGE_FRENCH},
            {"ja-JP", TYG::TYG_LANGUAGE_JAPANESE},
            {"de-AT", TYG::TYG_LANGUAGE_GERMAN},
            {"es-MX", TYG::TYG_LANGUAGE_SPANISH},
            {"it-IT", TYG::TYG_LANGUAGE_ITALIAN},
            // Portuguese devices get Brazilian, never Portuguese.
            {"pt-BR", TYG::TYG_LANGUAGE_BRAZILIAN},
            {"pt-PT", TYG::TYG_LANGUAGE_BRAZILIAN},
            {"pl-PL", TYG::TYG_LANGUAGE_POLISH},
            {"ru-RU", TYG::TYG_LANGUAGE_RUSSIAN},
            {"nl-BE", TYG::TYG_LANGUAGE_DUTCH},
            {"zh-Hans-CN", TYG::TYG_LANGUAGE_SIMPLIFIEDCHINESE},
            {"zh-Hant-TW", TYG::TYG_LANGUAGE_ENGLISH},
            {"zh-hans", TYG::TYG_LANGUAGE_ENGLISH},
            // Case as written: "BR" is no "br", but a lower-case br anywhere is.
            {"en-BR", TYG::TYG_LANGUAGE_ENGLISH},
            {"en-br", TYG::TYG_LANGUAGE_BRAZILIAN},
            {"FR", TYG::TYG_LANGUAGE_ENGLISH},
            // The first text in the fixed order wins, wherever it sits in the entry.
            {"ru-pt", TYG::TYG_LANGUAGE_BRAZILIAN},
            {"ca-es-fr", TYG::TYG_LANGUAGE_FRENCH},
            {"ko-KR", TYG::TYG_LANGUAGE_ENGLISH},
            {"da-DK", TYG::TYG_LANGUAGE_ENGLISH},
            {"nb-NO", TYG::TYG_LANGUAGE_ENGLISH},
            {"sv-SE", TYG::TYG_LANGUAGE_ENGLISH},
            {"fi-FI", TYG::TYG_LANGUAGE_ENGLISH},
            {"en-US", TYG::TYG_LANGUAGE_ENGLISH},
            {"", TYG::TYG_LANGUAGE_ENGLISH},
            {nullptr, TYG::TYG_LANGUAGE_ENGLISH},
        };
        for (const Case& c : cases)
            EXPECT_EQ(TYG::getLanguageFromCode(c.code), c.language) << (c.code ? c.code : "null");
    }
}
