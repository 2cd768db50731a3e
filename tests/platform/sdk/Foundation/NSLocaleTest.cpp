#include "core/localisation/Language.h"
#include "platform/sdk/Foundation/NSLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
    using TYG::Sdk::NSLocale;

    // Sets LANG for one test and puts the host's back after, with no override left behind.
    class NSLocaleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const char* lang = std::getenv("LANG");
            m_hadLang = lang != nullptr;
            m_lang = lang ? lang : "";
            NSLocale::setPreferredLanguages({});
        }

        void TearDown() override
        {
            NSLocale::setPreferredLanguages({});
            if (m_hadLang)
                ::setenv("LANG", m_lang.c_str(), 1);
            else
                ::unsetenv("LANG");
        }

        bool m_hadLang = false;
        std::string m_lang;
    };

    TEST_F(NSLocaleTest, HostLangGivesThePlatformsLanguageCode)
    {
        struct Case
        {
            const char* lang; // null: unset
            const char* preferred;
            TYG::TYG_LANGUAGE engine;
        };
        const Case cases[] = {
            {"fr_FR.UTF-8", "fr-FR", TYG::TYG_LANGUAGE_FRENCH},
            {"fr_CA.UTF-8", "fr-CA", TYG::TYG_LANGUAGE_FRENCH},
            {"pt_PT.ISO-8859-1", "pt-PT", TYG::TYG_LANGUAGE_BRAZILIAN},
            {"de_DE@euro", "de-DE", TYG::TYG_LANGUAGE_GERMAN},
            {"zh_CN.UTF-8", "zh-Hans-CN", TYG::TYG_LANGUAGE_SIMPLIFIEDCHINESE},
            {"zh_TW.UTF-8", "zh-Hant-TW", TYG::TYG_LANGUAGE_ENGLISH},
            {"nl", "nl", TYG::TYG_LANGUAGE_DUTCH},
            {"C.UTF-8", "en-US", TYG::TYG_LANGUAGE_ENGLISH},
            {"POSIX", "en-US", TYG::TYG_LANGUAGE_ENGLISH},
            {"", "en-US", TYG::TYG_LANGUAGE_ENGLISH},
            {nullptr, "en-US", TYG::TYG_LANGUAGE_ENGLISH},
        };
        for (const Case& c : cases)
        {
            if (c.lang)
                ::setenv("LANG", c.lang, 1);
            else
                ::unsetenv("LANG");
            const std::vector<std::string> preferred = NSLocale::preferredLanguages();
            ASSERT_EQ(preferred.size(), 1u) << (c.lang ? c.lang : "unset");
            EXPECT_EQ(preferred[0], c.preferred) << (c.lang ? c.lang : "unset");
            EXPECT_EQ(TYG::getLanguageFromCode(preferred[0].c_str()), c.engine) << preferred[0];
        }
    }

    TEST_F(NSLocaleTest, AnOverrideWinsUntilCleared)
    {
        ::setenv("LANG", "ja_JP.UTF-8", 1);
        NSLocale::setPreferredLanguages({"ru-RU", "en-GB"});
        EXPECT_EQ(NSLocale::preferredLanguages(), (std::vector<std::string>{"ru-RU", "en-GB"}));
        NSLocale::setPreferredLanguages({});
        EXPECT_EQ(NSLocale::preferredLanguages(), std::vector<std::string>{"ja-JP"});
    }
}
